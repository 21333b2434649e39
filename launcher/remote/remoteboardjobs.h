#pragma once

#include "boardjobtiming.h"
#include "boardjobui.h"

#include <QMetaType>
#include <QObject>
#include <QString>

class BoardJobEngine;
class QTimer;
class RemoteForm;

// How a remote board job ended, for the order executor. By the time it is emitted the port
// is handed back (41 written), remoteBusy is clear and the order is settled or left pending
// as the job's end says.
struct RemoteJobResult
{
    int serialJob = 0;  // 2 PRM read, 3 UMS write, 4 PRM write, 5 audit read, 6 firmware, 7 audit reset
    bool ok = false;    // the board did the job
    bool settled = false; // refreshEseguito ran for the order (done, or given up after failures)
    bool gaveUp = false;  // settled because of its failures ("Operazione ignorata", "Error Open Serial")
    QString file;       // read jobs: the result file written into the upload folder; else ""
    QString logLine;    // the job's result line in the session log
};
Q_DECLARE_METATYPE(RemoteJobResult)

// What the end of a remote board job (or an error report during one) does to the order in
// hand: the rules of the remote forms in one place, without the form.
struct RemoteJobDecision
{
    bool ended = false;      // the job is over (else: the probe is being repeated)
    bool ok = false;
    int jobErrors = 0;       // the order's failure count after this report
    bool settle = false;     // refreshEseguito
    bool gaveUp = false;     // settled because of failures
    QString line;            // an extra session-log line ("Operazione ignorata")
    bool clearBusy = false;  // remoteBusy cleared
    bool sendLog = false;    // the session log goes up (sendLog)
    bool logSession = false; // a session at phase 7 (upload of the session log)

    static RemoteJobDecision decide(const BoardJobEnd &end, bool loggedIn, int jobErrors, bool multiCopy);
};

// The board jobs of the remote forms (FtpForm2_0 and sFtpForm): read the parameter file or
// the audit into the upload folder, write a downloaded parameter or user-settings file,
// reset the audit. They run on the board-job engine of the update forms with the remote
// profile: the port is taken from the front end through the signal file (40, the front end
// answers 50 and the launcher calls openSeriale) and given back with 41; the search probes
// three times; failures count against the order in hand.
//
// The front end answers 40 by handing over the port whatever it is doing, so the port is
// never asked for while a customer's sale runs (erogazione, codes 22/23): a job started
// during a sale, or whose request the sale's 22 replaced, asks when the sale has ended. The
// wait stays inside the hand-over bound: a sale that outlasts it fails the try.
//
// Shared with the order executor, one member each (the form's): the order's failure count
// (jobErrors) is the form's orderAttempts, the extension of the upload order is uploadExt,
// and "several files of one order are installing" is multiCopy. The executor sets remoteBusy,
// orderIndex and uploadExt before it calls a starter; the job clears remoteBusy at its end.
//
// Give-up rule: an error report of the link while a session is logged in counts one failure;
// a search of three probes that finds no board counts one whether logged in or not. The
// order is settled (refreshEseguito: given up, its partner line with it) at the second
// counted error report while logged in, or at the third failed search; otherwise it stays
// pending for the executor's next pass.
class RemoteBoardJobs : public QObject
{
    Q_OBJECT
public:
    explicit RemoteBoardJobs(RemoteForm &form);
    ~RemoteBoardJobs() override;

    // ---- starters (the order executor; remoteBusy already set) ----------------------------
    // An [UPLOAD] order of a ".prm" name: reads the parameter file into remoteDir under the
    // result name (a leading "*" becomes the machine name and uploadExt: "M1.prm").
    void exportPRM(const QString &name);
    // An [UPLOAD] order of a ".txt" name (or the ".csv" order's name with ".txt"): reads the
    // audit; "*" becomes the machine name, "_audit" and uploadExt ("M1_audit.txt").
    void exportAUD(const QString &name);
    // A [RESET] order for the audit.
    void resetAUD();
    // A downloaded ".prm" / ".ums" file at its local path; the file is deleted when the
    // write ends (it was consumed).
    void importPRM(const QString &path);
    void importUMS(const QString &path);
    // A downloaded ".mhx" firmware file, already checked against its signature by the
    // caller: programmed into the board that answers, deleted when that succeeded.
    void importMHX(const QString &path);

    // ---- the hand-over ----------------------------------------------------------------------
    // The front end has freed the port (code 50, relayed by the launcher).
    void openSeriale();
    // The customer's sale has ended (code 23, relayed by the launcher): a job still waiting
    // for the port asks for it, once the launcher has cleared the 23.
    void saleEnded();
    // Closes the link and gives the port back (41); the executor calls it at every pass.
    void closeSerial();
    // The front end did not answer 40 in time, asked twice: the try fails (counted against
    // the order, given up at its last try) and the executor is freed.
    void resetSerialGUI();

    // The result name of an export order, or "" when the order's name gives no plain file
    // name ("", ".", "..", a name still holding a "/"): such an order fails with its log line.
    static QString resultName(const QString &orderName, const QString &machineName, const QString &ext,
                              bool audit);

    void setTiming(const BoardJobTiming &timing);
    // The hand-over time-out, 3000 ms: after the first the port is asked for again (40
    // written again, unless a sale runs), after the second the try fails (tests shorten it).
    void setHandOverMs(int ms);
    QTimer *handOverTimer() const { return m_handOverTimer; }
    BoardJobEngine *engine() const { return m_engine; }

signals:
    void jobFinished(const RemoteJobResult &result);

private:
    bool ftp() const;
    void log(const QString &text);
    void startHandOverTimer();
    void handOverTimedOut();
    // The engine's request for the port at a job's start: made unless a sale runs.
    bool takePort();
    // Asks for the port again (the retry, the end of a sale); logged when 40 is written.
    void askAgain();
    enum class Request { Written, Waiting, Failed };
    // The one place a remote board job writes 40.
    static Request requestPort();
    // remoteDir + "/" + the result name; "" (the order given up, logged) when the order's
    // name gives no plain file name.
    QString resultPath(const QString &name, bool audit);
    void onEnded(const BoardJobEnd &end);

    RemoteForm &m_form;
    BoardJobEngine *m_engine = nullptr;
    QTimer *m_handOverTimer = nullptr;
    bool m_pending = false; // a started job waits for the front end's 50
    int m_timeOuts = 0;     // hand-over time-outs of that job so far
    QString m_lastLine;     // the last line the engine logged
};
