#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class BoardSim;

// The board's flash loader, in the simulator. It reads the line itself (BoardSim's line
// handler) during a firmware conversation:
//   T   "1F000000"        the firmware probe: a 17-byte reply with the identity word in bytes
//                         12-13, or the LED answer (0xAA 0x65, no reply frame);
//   T   "08"              the repeated probe: a 10-byte reply;
//   T   flash-mode request (8 bytes, a value the test gives): the acknowledgement byte, then
//                         the loader takes the line;
//   TE  "6001000201"      the board list; TE "6002000202"+nn selects a board: after the LED
//                         delay the board sends 0xAA and its loader takes the line.
// Anything else in frame mode is left to the ordinary request reader (GPP requests and the
// like). In the loader, plain bytes: new-block request FF nn 00 sum, erase m m, row header
// lo hi 80 sum and 128 data bytes + sum, end request 00 00 00 00 (back to frame mode). Every
// header, row and sum is checked, rows must fall into a sub-block erased by this run; the
// loader answers "O" (new block, header, end) or "OO" (erase, row data), "N"/"NN" on a
// fault it finds. A master board selected as an S-record board takes pages instead of blocks
// (FF lo hi sum, erase 1C 1C or 01 01) and has no end request.
//
// Lives on the board's thread; create and use it through BoardSimThread::call.
class BoardLoader : public QObject
{
    Q_OBJECT
public:
    enum class ProbeAnswer { Identity, LedOk, Silent };
    // A request of the way into the loader that the board leaves unanswered.
    enum class SilentRequest { None, FlashMode, BoardList, BoardSelect };
    struct ListEntry
    {
        quint16 identityWord = 0;
        int boardNumber = 0;
        bool srecMaster = false; // programmed page by page
    };

    explicit BoardLoader(BoardSim *sim);
    ~BoardLoader() override;

    // ---- configuration ------------------------------------------------------------------
    void setFlashModeRequest(const QByteArray &eightBytes) { m_flashMode = eightBytes; }
    void setIdentityWord(quint16 word) { m_identityWord = word; }
    void setProbeAnswer(ProbeAnswer a) { m_probeAnswer = a; }
    void setBoardList(const QList<ListEntry> &entries) { m_list = entries; }
    // Block the loader starts on (no new-block request names it); 0xDF by default.
    void setStartBlock(int blockNumber) { m_startBlock = blockNumber; }
    // How long the board takes to send 0xAA after the LED answer or a board select.
    void setLedDelay(int ms) { m_ledDelay = ms; }

    // ---- faults -------------------------------------------------------------------------
    void setRefuseErase(bool on) { m_refuseErase = on; }
    // No answer from the header of row n (counted from 0 in the run) on.
    void setSilentAtRow(int n) { m_silentAtRow = n; }
    // The data of row n is answered as if its sum were wrong.
    void setBadSumAtRow(int n) { m_badSumAtRow = n; }
    void setSilentRequest(SilentRequest r) { m_silentRequest = r; }

    // ---- what happened ------------------------------------------------------------------
    bool inLoader() const { return m_inLoader; }
    // Runs that ended with the end request.
    int finishedRuns() const { return m_finished; }
    int rowsWritten() const { return m_rows; }
    // The loader's messages as received, one entry each (row header and row data separate).
    QList<QByteArray> messages() const { return m_messages; }
    // Faults the loader found in what it received (empty when none).
    QStringList faults() const { return m_faults; }
    // A block's 64 KB as the board holds them (0xFF where never written).
    QByteArray flash(int blockNumber) const;
    // A master-board page's 64 KB.
    QByteArray page(int pageNumber) const;
    void clearRecords();

private:
    enum class Expect { Start, Erase, Command, RowData, Dead };
    bool onLine(const QByteArray &bytes, QByteArray *reply);
    bool frameMode(QByteArray *reply);
    void loaderMode(QByteArray *reply);
    void enterLoader(bool pages);
    QByteArray &memory(int number);
    QList<QPair<int, int>> subBlocks(int number) const;
    QByteArray newBlock(const QByteArray &msg);
    QByteArray erase(const QByteArray &msg);
    QByteArray header(const QByteArray &msg);
    QByteArray rowData(const QByteArray &msg);
    QByteArray fault(const QString &text, const QByteArray &answer);
    void sendAaLater();

    BoardSim *m_sim;
    QByteArray m_flashMode;
    quint16 m_identityWord = 0x1000 | 123; // 0123B
    ProbeAnswer m_probeAnswer = ProbeAnswer::Identity;
    QList<ListEntry> m_list;
    int m_startBlock = 0xDF;
    int m_ledDelay = 20;
    bool m_refuseErase = false;
    int m_silentAtRow = -1;
    int m_badSumAtRow = -1;
    SilentRequest m_silentRequest = SilentRequest::None;

    QByteArray m_buffer;
    bool m_inLoader = false;
    bool m_pages = false;
    Expect m_expect = Expect::Start;
    int m_current = 0;
    int m_rowAddress = 0;
    int m_rowIndex = 0;
    QList<QPair<int, int>> m_erased; // offset ranges erased in the current block
    QMap<int, QByteArray> m_memory;
    QMap<int, QByteArray> m_pageMemory;
    int m_finished = 0;
    int m_rows = 0;
    QList<QByteArray> m_messages;
    QStringList m_faults;
};
