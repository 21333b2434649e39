#pragma once

#include "boardfiles.h"
#include "boardjobprofile.h"
#include "boardjobtiming.h"
#include "boardjobui.h"
#include "flashmap.h"
#include "serialportdescription.h"
#include "srecimage.h"

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class SerialZelvo;

Q_DECLARE_LOGGING_CATEGORY(vmBoardJobs)

// The board jobs of the update forms, once: read the parameter file (PRM) or the audit onto
// the key, write a PRM or user-settings (UMS) file, reset the audit, program the firmware.
// A job stops the front end, searches the USB ports for the board, probes it and then runs
// one request per reply through responceSerial, dispatched on serialStep within serialJob;
// it ends with the port closed and the port handed back (signal code 41). The forms keep
// their documented slots as thin delegates to this engine; what differs between them is the
// profile. The texts, colours and log lines are the forms'.
class BoardJobEngine : public QObject
{
    Q_OBJECT
public:
    enum Job { NoJob = 0, PrmRead = 2, UmsWrite = 3, PrmWrite = 4, AuditRead = 5, Firmware = 6, AuditReset = 7 };
    enum Step {
        Probe = 1, AuditPacket = 10, PrmPacket = 20, PrmWriteAck = 22, UmsWriteAck = 30,
        FlashModeAck = 40, BoardList = 50, BoardSelect = 51, SlaveList = 60, AuditResetAck = 70
    };
    // A board that keeps answering the probe without a usable identity is given up after
    // this many answers (the written path would repeat the probe for ever).
    static constexpr int kIdentlessAnswers = 10;

    BoardJobEngine(const BoardJobProfile &profile, const BoardJobUi &ui, QObject *parent = nullptr);
    ~BoardJobEngine() override;

    void setTiming(const BoardJobTiming &timing);
    const BoardJobTiming &timing() const { return m_timing; }
    const BoardJobProfile &profile() const { return m_profile; }

    // ---- job starters (the forms' buttons, the remote orders) ----------------------------
    // A read writes its result at resultPath when the profile says so (remote forms), else
    // under a dated name on the key. False when the port cannot be asked for (signal file).
    bool startPrmRead(const QString &resultPath = QString());
    bool startAuditRead(const QString &resultPath = QString());
    bool startAuditReset();
    // The chosen file: its path on the key and its name as the list shows it.
    bool importPRM(const QString &path, const QString &name);
    bool importUMS(const QString &path, const QString &name);
    bool importMHX(const QString &path, const QString &name);
    // The WRITE button: the packet a running write has reached, once more. Outside a running
    // write it does nothing.
    void resendPacket();

    // ---- the board link -----------------------------------------------------------------
    void openSeriale();
    void initSerial();
    void checkSerialPort();
    void newConn();
    void sendCmd(const QString &hex, int mode);
    void closeSerial();
    void responceSerial(QString text);

    // ---- the end of a job from outside ---------------------------------------------------
    // The form closes (its close button, a key removal): the job ends at the next step it
    // would take, and nothing more is opened, sent or written for it; the pauses run nested
    // event loops, so the close can arrive inside any step. A run already writing to the
    // board (firmware, parameter or user-settings write) is not cut: it goes on to its end
    // (see closeWhenDone) and cancel answers false.
    bool cancel();
    // A run writes to the board from the first request that changes it (the flash-mode
    // request, the board select of the master board, packet 0 of a write) until the port is
    // closed at its end.
    bool writingBoard() const { return m_writing; }
    // The form's close while a run writes to the board: the front end is held stopped, and
    // `close` runs (from the event loop) once the run has ended and the port is handed back.
    // False, with nothing kept, when no run writes.
    bool closeWhenDone(std::function<void()> close);
    // Neither a close nor a give-up has ended the current job.
    bool jobLive() const { return m_stop == Stop::None; }

    SerialZelvo *link() const { return m_link; }
    QTimer *portTimer() const { return m_portTimer; }

    // ---- state (documented member names) --------------------------------------------------
    int serialJob = NoJob;
    int serialStep = 0;
    int portIndex = 0;
    int portAttempts = 0;
    int probeRetries = 0;
    int prmPacket = 0, prmPackets = 0;
    int umsPacket = 0, umsPackets = 0;
    int auditPacket = 0;
    int packetSize = 0;
    int prmRestarts = 0, umsRestarts = 0;
    int boardNumber = 0;
    QByteArray writeData;
    QString versionText;
    QString fwIdentity;
    QString fwFileName;
    QString jobFileName;  // name of the file a read job writes
    QList<SerialPortDescription> usbPorts;

    // The last chosen file of the writes (an automatic restart takes it again).
    QString selectedPath, selectedName;

    // The flash image and the master board's image exist only while a firmware job runs.
    const FlashMap &flashMap() const { return m_map; }

signals:
    // A job has ended (the port is closed and handed back).
    void jobEnded();

private:
    // Why the current job stopped early: a give-up ends the search, a close ends the job and
    // everything the form would still do for it (key scan, files on the key).
    enum class Stop { None, GaveUp, Closed };
    // A job starts: no stop from an earlier job carries over.
    void beginJob();
    // The search found no board (or no usable one): it is over for good.
    void giveUp();
    // Nothing more may reach the board for this job (a run writing to it excepted).
    bool halted() const { return m_stop != Stop::None && !m_writing; }
    // A firmware run that would program nothing is refused before the board is touched.
    bool refuseEmptyRun();
    void stopFrontEnd();
    // Asks the front end for the port as the profile says; false when it cannot be asked.
    bool takePort();
    // The update forms own the port once the front end is stopped; the remote forms wait
    // for the front end's answer (openSeriale).
    void searchWhenOwned();
    // Reports the end (or a repeated probe) to the form, then jobEnded unless only repeated.
    void finish(BoardJobEnd::Kind kind, const QString &file = QString());
    void debugLog(const QString &text);
    // The file of a write or firmware job was refused before the board was touched.
    void refusedFile(Job job, const QString &path);
    // A remote read's result at its path (temp + rename); false when it could not be written.
    bool saveResult(const QByteArray &bytes);
    void prepare(BoardJobUi::Button button, const QString &style, const QString &text);
    void status(const QString &text, const QString &style = QStringLiteral("color:red"));
    void button(BoardJobUi::Button b, const QString &style);
    void eventPass();
    void log(const QString &text);
    void debugLine(const QString &text);
    void keyScan(bool full);
    void enable(bool on);

    // A parameter or user-settings write of the chosen file (job PrmWrite or UmsWrite).
    bool importWrite(Job job, const QString &path, const QString &name);
    void errorPath(const QString &word);
    void onProbeAnswer(const QString &text);
    void sendProbe();
    void ledOkLamp();
    void sendFlashMode();
    void onAuditPacket(const QString &text);
    void onPrmPacket(const QString &text);
    void onPrmWriteAck(const QString &text);
    void onUmsWriteAck(const QString &text);
    void onBoardList(const QString &text);
    void onBoardSelect(const QString &text);
    void onSlaveList(const QString &text);
    void onAuditReset(const QString &text);

    // Packet n of the running write (user settings or parameters), its data cut from the file.
    QString writePacketRequest(bool ums, int n) const;
    void finishPrmRead();
    void finishAuditRead();
    bool copyToKey(const QString &name, QString *localPath);
    // A read's end after its hand-back: true (and the job ended) when the form closed meanwhile.
    bool closedDuringHandBack(const QString &localPath);
    void programMHX();
    void programmed(bool ok);
    void failFirmware();
    void endFirmwareJob();
    void writeEnd(const QString &logLine, BoardJobEnd::Kind kind = BoardJobEnd::Done, bool consume = true);
    // The second hand-back of the profiles that give the port back twice.
    void handBackAgain();

    BoardJobProfile m_profile;
    BoardJobUi m_ui;
    BoardJobTiming m_timing;
    SerialZelvo *m_link = nullptr;
    QTimer *m_portTimer = nullptr;
    FlashMap m_map;
    SrecImage m_srec;
    bool m_srecJob = false;
    int m_identless = 0;
    QByteArray m_readBuffer;          // audit text of a running audit read
    QString m_resultPath;             // where a remote read writes its result
    std::unique_ptr<PrmFileWriter> m_prm;
    Stop m_stop = Stop::None;
    bool m_writing = false;
    std::function<void()> m_deferredClose;
    bool m_releaseHold = false; // the deferred close had let the front end go
};
