/*
 * Turns the text of the schedule file into a Result in one forward pass. A Reader keeps the state
 * between lines: tables of file names, the program block being built and, after "ONset;1", the
 * media item being built. Later lines refer to files by number, so a table entry has to be filled
 * before the line that uses it. The program section comes first; "ONset" then either switches to
 * the media section, which runs to the end of the text, or ends the reading.
 */
#include "schedulefile.h"

#include "mediafilename.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

// The fields of one line, split on ";" with empty fields kept; field 0 is the keyword.
class Line
{
public:
    explicit Line(const QString &text)
        : m_fields(text.split(QLatin1Char(';'), Qt::KeepEmptyParts))
    {
    }
    QString keyword() const { return m_fields.value(0); }
    bool has(int i) const { return i < m_fields.size(); }
    QString text(int i) const { return m_fields.value(i); }
    // A present field as a decimal number; a field that is not a number counts as 0.
    std::optional<int> number(int i) const
    {
        // A missing field and an unusable one are kept apart: "Mode" alone gives nothing and is
        // ignored, while "Mode;" or "Mode;x" gives 0, as does a number too large for int.
        if (!has(i))
            return std::nullopt;
        bool ok = false;
        const int v = m_fields.at(i).trimmed().toInt(&ok, 10);
        return ok ? v : 0;
    }
    // A present number within [low, high], else nothing.
    std::optional<int> numberIn(int i, int low, int high) const
    {
        const auto v = number(i);
        // A non-number arrives here as 0, so a range starting at 1 drops it, while a range
        // starting at 0 accepts it as 0.
        if (!v || *v < low || *v > high)
            return std::nullopt;
        return v;
    }

private:
    QStringList m_fields;
};

// Sunday is 0 and Saturday 6; -1 marks any other keyword. The match is exact, so "sunday" is not a
// day.
int dayOfKeyword(const QString &keyword)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < ProgramSchedule::Days; ++d) {
        if (keyword == QLatin1String(names[d]))
            return d;
    }
    return -1;
}

QStringList emptyMedia()
{
    QStringList media;
    media.reserve(ScheduleFile::MediaSlots);
    for (int i = 0; i < ScheduleFile::MediaSlots; ++i)
        media.append(QString());
    return media;
}

class Reader
{
public:
    Reader(const QString &folder, const QList<int> &directSelections)
        : m_folder(folder), m_direct(directSelections)
    {
        m_result.present = true;
        m_result.media = emptyMedia();
    }

    ScheduleFile::Result run(QTextStream &in)
    {
        while (!in.atEnd()) {
            const QString text = in.readLine();
            if (text.isEmpty())
                continue;
            const Line line(text);
            if (m_inMedia) {
                mediaLine(line);
            } else if (!programLine(line)) {
                break;
            }
        }
        return std::move(m_result);
    }

private:
    // A file name of the line, joined to the folder; empty when it is not a plain name.
    QString fileAt(const Line &line, int i) const
    {
        if (!line.has(i) || !MediaFileName::isPlain(line.text(i)))
            return QString();
        return m_folder + line.text(i);
    }

    // Runs when a numbered "Program" or "ONset" line arrives. A block past the limit is dropped
    // only here, after its lines have been read, and m_open is emptied either way so that later
    // fields cannot land in the old block.
    void closeProgram()
    {
        if (m_open) {
            if (int(m_result.programs.size()) < ScheduleFile::KeptPrograms)
                m_result.programs.push_back(*m_open);
            m_open.reset();
        }
    }

    // One line of the program section; false ends the reading.
    bool programLine(const Line &line)
    {
        const QString key = line.keyword();
        if (key == QLatin1String("VideoF")) {
            setFile(line, m_videoFiles, ScheduleFile::VideoFiles);
        } else if (key == QLatin1String("ImageF")) {
            setFile(line, m_pictureFiles, ScheduleFile::PictureFiles);
        } else if (key == QLatin1String("ImageE")) {
            setFile(line, m_dispensingPictures, ScheduleFile::DispensingPictures);
        } else if (key == QLatin1String("ONprg")) {
            if (const auto v = line.number(1))
                m_result.programsOn = (*v == 1);
        } else if (key == QLatin1String("Program")) {
            // Without a number field the current block stays open and the lines below still go to
            // it. The two counters restart with a new block because they are slot numbers inside
            // it.
            if (const auto id = line.number(1)) {
                closeProgram();
                m_open.emplace(*id);
                m_videoCount = 0;
                m_imageCount = 0;
            }
        } else if (key == QLatin1String("ONset")) {
            const auto v = line.number(1);
            if (!v)
                return true;
            // The last program is stored before both ways out: the media section no longer touches
            // m_open, and false makes run() stop.
            closeProgram();
            if (*v == 1) {
                m_result.mediaOn = true;
                m_inMedia = true;
                return true;
            }
            m_result.mediaOn = false;
            return false;
        } else if (m_open) {
            programField(line, *m_open);
        }
        return true;
    }

    // Numbers in the file count from 1 and the table from 0, so "VideoF;3;" and a plain name fill
    // m_videoFiles[2]. A repeated number replaces the earlier name; a bad number or name leaves
    // the entry as it was.
    template<int N>
    void setFile(const Line &line, QString (&table)[N], int size)
    {
        const auto n = line.numberIn(1, 1, size);
        const QString file = fileAt(line, 2);
        if (n && !file.isEmpty())
            table[*n - 1] = file;
    }

    void programField(const Line &line, ProgramSchedule &p)
    {
        const QString key = line.keyword();
        if (key == QLatin1String("Enabled")) {
            if (const auto v = line.number(1)) {
                p.setEnable(*v == 1);
                if (*v == 1)
                    m_result.programEnabled = true;
            }
        } else if (key == QLatin1String("Time01")) {
            if (const auto v = line.number(1))
                p.setTime(*v);
        } else if (key == QLatin1String("Mode")) {
            if (const auto v = line.number(1))
                p.setMode(*v);
        } else if (key == QLatin1String("Video")) {
            const auto n = line.numberIn(1, 1, ScheduleFile::VideoFiles);
            // The counter rises only when a video is added, so skipped lines leave no gap in the
            // slots.
            if (n && m_videoCount < ProgramSchedule::VideoSlots && !m_videoFiles[*n - 1].isEmpty())
                p.addVideo(m_videoFiles[*n - 1], m_videoCount++);
        } else if (key == QLatin1String("Image")) {
            const auto n = line.numberIn(1, 1, ScheduleFile::PictureFiles);
            if (n && m_imageCount < ProgramSchedule::ImageSlots
                && !m_pictureFiles[*n - 1].isEmpty()) {
                // The text handed over carries what getTime() returns at this moment, so the order
                // of "Time01" and "Image" lines within a block matters.
                p.addImg(m_pictureFiles[*n - 1] + QLatin1Char(';') + QString::number(p.getTime()),
                         m_imageCount++);
            }
        } else if (const int day = dayOfKeyword(key); day >= 0) {
            if (const auto hour = line.numberIn(1, 0, ProgramSchedule::Hours)) {
                // The value equal to Hours, one past the last hour, stands for the whole day. A
                // real hour first takes back the all-day mark, which an earlier line for the same
                // day may have set.
                if (*hour == ProgramSchedule::Hours) {
                    p.setAllDay(day, true);
                } else {
                    p.setAllDay(day, false);
                    p.setOra(*hour, day);
                }
            }
        } else if (key == QLatin1String("Start") || key == QLatin1String("Stop")) {
            const auto k = line.numberIn(1, 1, 3);
            if (!k || !line.has(2))
                return;
            const QString date = line.text(2);
            const bool start = key == QLatin1String("Start");
            switch (*k) {
            case 1: start ? p.setStart1(date) : p.setStop1(date); break;
            case 2: start ? p.setStart2(date) : p.setStop2(date); break;
            default: start ? p.setStart3(date) : p.setStop3(date); break;
            }
        } else if (key == QLatin1String("Hour")) {
            if (const auto hour = line.numberIn(1, 0, ProgramSchedule::HourFlags - 1))
                p.setOraPer(*hour);
        }
    }

    // A media block collects state and then writes it out: "Set" clears the item and the switch,
    // "Video" or "Image" chooses the item, "Enabled;1" turns the switch on, and "Key" or "Family"
    // puts the item into slots. Those last two do nothing while the switch is off, so they have to
    // follow the lines they depend on.
    void mediaLine(const Line &line)
    {
        const QString key = line.keyword();
        QStringList &media = m_result.media;
        if (key == QLatin1String("Set")) {
            m_item.clear();
            m_setOn = false;
        } else if (key == QLatin1String("Enabled")) {
            if (line.number(1) == 1)
                m_setOn = true;
        } else if (key == QLatin1String("Video")) {
            if (const auto n = line.numberIn(1, 1, ScheduleFile::VideoFiles)) {
                const QString &file = m_videoFiles[*n - 1];
                // A valid number with no file behind it clears the item, whereas a number out of
                // range keeps the previous one.
                m_item = file.isEmpty() ? QString() : QStringLiteral("V;") + file;
            }
        } else if (key == QLatin1String("Image")) {
            if (const auto n = line.numberIn(1, 1, ScheduleFile::DispensingPictures)) {
                const QString &file = m_dispensingPictures[*n - 1];
                m_item = file.isEmpty() ? QString() : QStringLiteral("I;") + file;
            }
        } else if (key == QLatin1String("Key")) {
            const auto n = line.numberIn(1, 1, ScheduleFile::MediaSlots);
            if (!n || !m_setOn)
                return;
            QString &slot = media[*n - 1];
            // A filled slot reads like "K;V;" followed by the path. The first "Key" line for a
            // slot wins, because a slot already marked "K" is kept, but it does replace a "Family"
            // entry. With no item chosen the slot becomes just "K;".
            if (slot.section(QLatin1Char(';'), 0, 0) != QLatin1String("K"))
                slot = QStringLiteral("K;") + m_item;
        } else if (key == QLatin1String("Family")) {
            const auto f = line.numberIn(1, 1, ScheduleFile::Families);
            if (!f || !m_setOn)
                return;
            for (const int j : ScheduleFile::familyPositions(*f)) {
                if (j >= m_direct.size())
                    continue;
                // The list holds selection numbers counted from 1, so a value of 12 leads to
                // media[11]; unassigned positions and numbers beyond the slots are passed over.
                const int s = m_direct.at(j);
                if (s == ScheduleFile::NoSelection || s < 1 || s > ScheduleFile::MediaSlots)
                    continue;
                if (!media.at(j).contains(QLatin1Char(';')))
                    media[s - 1] = QStringLiteral("F;") + m_item;
            }
        }
    }

    const QString m_folder;
    const QList<int> m_direct;
    ScheduleFile::Result m_result;
    std::optional<ProgramSchedule> m_open;
    int m_videoCount = 0;
    int m_imageCount = 0;
    QString m_videoFiles[ScheduleFile::VideoFiles];
    QString m_pictureFiles[ScheduleFile::PictureFiles];
    QString m_dispensingPictures[ScheduleFile::DispensingPictures];
    bool m_inMedia = false;
    QString m_item;
    bool m_setOn = false;
};

} // namespace

ScheduleFile::Result ScheduleFile::read(const QString &scheduleFolder,
                                        const QList<int> &directSelections)
{
    const QString path = scheduleFolder + fileName();
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > MaximumFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The list has its full length even here, so the slots can be indexed without looking at
        // present first.
        Result none;
        none.media = emptyMedia();
        return none;
    }
    QTextStream in(&file);
    return parse(in, scheduleFolder, directSelections);
}

ScheduleFile::Result ScheduleFile::parse(QTextStream &in, const QString &scheduleFolder,
                                         const QList<int> &directSelections)
{
    Reader reader(scheduleFolder, directSelections);
    Result result = reader.run(in);
    return result;
}

QList<int> ScheduleFile::familyPositions(int family)
{
    if (family < 1 || family > Families)
        return {};
    // A family has six positions among the first 36 and three among the 18 after them: family 2
    // gets 6 to 11 and 39 to 41.
    const int first = (family - 1) * 6;
    const int extra = 36 + (family - 1) * 3;
    QList<int> positions;
    for (int j = first; j < first + 6; ++j)
        positions.append(j);
    for (int j = extra; j < extra + 3; ++j)
        positions.append(j);
    return positions;
}
