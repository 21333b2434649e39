#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class ProgramSchedule;

// Adverts, schedules and the standby slideshow.
struct AdvertState
{
    QList<ProgramSchedule *> *schedules = nullptr;
    QStringList *standbyImages = nullptr;
    QList<QPixmap> *standbyList2 = nullptr;
    QStringList *videoList = nullptr;              // advert videos
    QString ivTable[100];
    bool scheduleFlagA = false;
    bool scheduleFlagB = false;
    bool scheduleFlagC = false;
    bool noProgramActive = false;
    int videoIndex = 0;
    bool videoStopped = false;
    bool videoResetPending = false;
    int videoY = 0;
    int videoErrorCount = 0;   // player errors since the last start
    bool standbyActive = false;
    bool standbyLeft = false;
    int standbyIndex = 0;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.schedules, b.schedules);
        f(a.standbyImages, b.standbyImages);
        f(a.standbyList2, b.standbyList2);
        f(a.videoList, b.videoList);
    }
};
