#pragma once

#include <QString>

// One advert program of Sched.ini: when it runs, its videos and the standby pictures it
// shows. A plain record; the reader fills it line by line and the choice of the adverts
// reads it back.
class ProgramSchedule
{
public:
    static constexpr int VideoSlots = 7;
    static constexpr int ImageSlots = 20;
    static constexpr int Days = 7;       // 0 Sunday .. 6 Saturday
    static constexpr int Hours = 24;     // 0 .. 23
    static constexpr int HourFlags = 25; // 0 .. 23, 24 = every hour
    static constexpr int DefaultTime = 5;

    // Timing of a program: 1 date windows with extra hours, 2 weekly hour grid, 3 always;
    // any other value never runs.
    enum Mode { DateWindows = 1, WeeklyGrid = 2, Always = 3 };

    explicit ProgramSchedule(int id);

    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }
    void setEnable(bool on) { m_enable = on; }
    bool isEnP() const { return m_enable; }
    void setMode(int mode) { m_mode = mode; }
    int getMode() const { return m_mode; }
    void setTime(int seconds) { m_time = seconds; }
    int getTime() const { return m_time; }

    // Slots outside their range are left alone (stores) or read as empty (reads).
    void addVideo(const QString &path, int index);
    QString getVideo(int index) const;
    void addImg(const QString &entry, int index);
    QString getImg(int index) const;
    void initVideo();
    void initImage();

    void initDay(int value);
    // Note the order: hour first when setting, day first when reading.
    void setOra(int hour, int day);
    int getOra(int day, int hour) const;

    void initOraPer();
    void setOraPer(int hour);
    int getOraPer(int hour) const;

    void setSunAll(bool on) { m_allDay[0] = on; }
    void setMonAll(bool on) { m_allDay[1] = on; }
    void setTueAll(bool on) { m_allDay[2] = on; }
    void setWedAll(bool on) { m_allDay[3] = on; }
    void setThuAll(bool on) { m_allDay[4] = on; }
    void setFriAll(bool on) { m_allDay[5] = on; }
    void setSatAll(bool on) { m_allDay[6] = on; }
    bool isSunAll() const { return m_allDay[0]; }
    bool isMonAll() const { return m_allDay[1]; }
    bool isTueAll() const { return m_allDay[2]; }
    bool isWedAll() const { return m_allDay[3]; }
    bool isThuAll() const { return m_allDay[4]; }
    bool isFriAll() const { return m_allDay[5]; }
    bool isSatAll() const { return m_allDay[6]; }
    // The all-day flag by day number (0 Sunday .. 6 Saturday); false outside that range.
    bool isAllDay(int day) const;
    void setAllDay(int day, bool on);

    void setStart1(const QString &date) { m_start[0] = date; }
    void setStart2(const QString &date) { m_start[1] = date; }
    void setStart3(const QString &date) { m_start[2] = date; }
    void setStop1(const QString &date) { m_stop[0] = date; }
    void setStop2(const QString &date) { m_stop[1] = date; }
    void setStop3(const QString &date) { m_stop[2] = date; }
    QString getStart1() const { return m_start[0]; }
    QString getStart2() const { return m_start[1]; }
    QString getStart3() const { return m_start[2]; }
    QString getStop1() const { return m_stop[0]; }
    QString getStop2() const { return m_stop[1]; }
    QString getStop3() const { return m_stop[2]; }

private:
    int m_id;
    bool m_enable = false;
    int m_mode = Always;
    int m_time = DefaultTime;
    QString m_videos[VideoSlots];
    QString m_images[ImageSlots];
    int m_ora[Days][Hours] = {};
    int m_oraPer[HourFlags] = {};
    bool m_allDay[Days] = {};
    QString m_start[3];
    QString m_stop[3];
};
