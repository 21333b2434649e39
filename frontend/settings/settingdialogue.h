#pragma once

#include "waterparams.h"

#include <QList>
#include <QString>
#include <QStringList>

// The settings form's side of the board dialogue, free of widgets: the state it keeps under
// the form's member names, and what each board reply leads to. The form applies the decision
// (labels, pages, files, timers) and sends its one request; exactly one request to the board is
// outstanding at any time, so a decision carries at most one.
struct SettingDialogueState
{
    int step = 0;
    int boardLanguage = 255;
    bool usbActive = false;
    // Requests that wait for the next board reply.
    bool keyPending = false;
    bool usbReturnPending = false;
    bool readAllPending = false;
    bool writeOnePending = false;
    bool writeAllPending = false;
    bool paramCommandPending = false;
    bool countersReadPending = false;
    bool counterResetPending = false;
    int pendingKey = 0;
    // The waiting key has gone out and its reply is awaited; a key pressed meanwhile clears it,
    // so that the reply does not drop the new key with the old one.
    bool keyInFlight = false;
    int counterResetIndex = 0;
    // Pages of the form that are open.
    bool menuOpen = false;
    bool paramShortOpen = false;
    bool paramFullOpen = false;
    bool countersOpen = false;

    WaterParams params;
    int counterBytes[9] = {};
    QList<int> counterWords;
    QList<int> counterLongs;

    bool anyPageOpen() const { return menuOpen || paramShortOpen || paramFullOpen || countersOpen; }
};

struct SettingDecision
{
    QString request;          // the next request (empty: none now)
    bool close = false;       // the board left its menu: hand the dialogue back
    bool applyLanguage = false;
    int language = 0;
    // The first language the board reports since the form was built: it sets the form's
    // language and closes no page the technician has opened meanwhile.
    bool firstLanguage = false;
    bool showDisplay = false;
    QString line1, line2;
    bool paramsLoaded = false;   // setParametri
    bool countersLoaded = false; // setDecontatori
    bool logsRead = false;       // saveLog(sanitising, washing)
    QStringList sanitising, washing; // newest first, "dd/mm/yy hh:mm"
    bool enableForm = false;
    bool startReadParTimer = false;
    bool startReadDecTimer = false;
    // Board versions: the master line (empty: no firmware code), the slave lines, and whether
    // the identity file is rewritten before the version label is shown.
    bool versionsDone = false;
    bool masterRead = false;
    QString masterLine;
    bool writeIdentity = false;
    QStringList slaveLines;
};

class SettingDialogue
{
public:
    // Reply fields by character position in the frame's hex text (length field included). A
    // byte beyond the end or not hexadecimal reads as 0; 16- and 32-bit fields are low byte
    // first, and a 32-bit field above 7FFFFFFF reads as 0.
    static int byteAt(const QString &reply, int pos);
    static int wordAt(const QString &reply, int pos);
    static int longAt(const QString &reply, int pos);

    // The link's adapter reset: it is no board reply.
    static bool isLinkReset(const QString &reply) { return reply == QLatin1String("RESET COM"); }

    // One board reply at the current step; updates the state and returns what follows.
    static SettingDecision handle(const QString &reply, SettingDialogueState &s, const QList<int> &lcdChars);

    // The requests that the form's routines send, with the step they set.
    static QString readTar(SettingDialogueState &s);
    // Skips parameters whose read failed (write-all) and falls through to the read loop when
    // nothing is left to write.
    static QString writeTar(SettingDialogueState &s, bool all);
    static QString readLog(SettingDialogueState &s);
    static QString statusPoll(SettingDialogueState &s);
    static QString displayRequest(SettingDialogueState &s);
    static QString keyRequest(int key) { return QStringLiteral("0B00") + hex2(key); }
    // A keypad key pressed on the form: it replaces a key that is still waiting.
    static void pressKey(SettingDialogueState &s, int code);
    // Reset mask of counter n (1-9): 1 << (n - 1), 32 bits low byte first.
    static QString counterResetRequest(int n);

    // "dd/mm/yy hh:mm" from the five bytes of a log record.
    static QString logText(int a, int b, int c, int d, int e);
    // One board's firmware line from the reply fields (Master FW... or Slave n FW...).
    static QString boardLine(const QString &prefix, int w, int p, int q, int r);

    static QString hex2(int v);

private:
    static void status(const QString &reply, SettingDialogueState &s, SettingDecision &d);
    static void display(const QString &reply, SettingDialogueState &s, const QList<int> &lcdChars, SettingDecision &d);
    static void parameter(const QString &reply, bool refused, SettingDialogueState &s, SettingDecision &d);
    static void counters(const QString &reply, SettingDialogueState &s, SettingDecision &d);
    static void logs(const QString &reply, SettingDialogueState &s, SettingDecision &d);
    static void master(const QString &reply, SettingDialogueState &s, SettingDecision &d);
    static void slaves(const QString &reply, SettingDialogueState &s, SettingDecision &d);
    static QStringList records(const QString &reply, int countPos, int firstPos);
};
