#pragma once

#include "simmaintenance.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The vending machine behind the simulated control board, as the front end's dialogue sees it:
// identity and firmware, slave boards, the Bluetooth name, the selection data of the start-up
// chain, the status frame, the display lines, selections, codes, language changes and the
// board logs. It maps the payload of each GPP request to the payload of its answer and knows
// nothing of framing or ports.
//
// It is driven in two ways: directly by its API (setCredit, selectDrink, ...), or by a small
// text script, run a step at a time as the front end polls:
//
//   credit 2.50        # money, scaled by the price decimals
//   steps 5            # dispensing steps of the next sales
//   select 12          # a customer selects drink 12 on the machine
//   waitidle           # until that sale has ended
//   display "READY" "SELECT DRINK"
//
// Commands: credit <money>, creditunits <n>, decimals <n>, price <slot> <money>,
// avail <drink> <value>, menuavail <slot> <value>, snackavail <slot> <value> (answer 2's codes of the
// menu and snack keys, as avail), syrupavail <1-2> on|off, toppingavail <1-4> on|off (answer 31),
// select <drink>, code <text>, codes <text>... (the spiral codes), keypad none|A|B|AB,
// spirals open|mixed (answer 15's enable and block bits), steps <n>, readypolls <n>,
// freevend on|off, mode <n>, condition <n>, language <n>, languages <n>, flags <n>,
// state <word> <flags> <value>, refuse <n>, display "<line1>" "<line2>",
// wash <dd/MM/yy hh:mm>, sanitise <dd/MM/yy hh:mm>, identity <code> <letterA> <letterB> <n1> <n2>,
// slaves ready <count> | notready | none, btname <text> | btname none, multitopping on|off,
// oldfirmware on|off, olderfirmware on|off, priceversion <n>, optionflags <drink> <flags>,
// toppingflags <drink> <flags>, spiralprices <six money>, optionprices off|<six money>,
// personalprices off|<six money>, extras none|<money>:<spiral>..., wait <polls>, waitidle,
// waitselection (until the panel's next selection or code request), waitdispensing (until a
// sale is under way), functions <list>|none (the maintenance menu's enabled functions,
// e.g. 1-41,120; see SimMaintenance), silent <requests> (no answer to the next requests, as a board that has
// gone quiet; the script goes on once it answers again). Numbers may be written 0x.. in hex.
class BoardMachine;

class SimMachine
{
public:
    struct Firmware {
        int boardCode = 123;
        int letterA = 0;
        int letterB = 1;
        int number1 = 5;
        int number2 = 12;
    };

    struct LogRecord {
        int day = 1, month = 1, year = 24, hour = 0, minute = 0;
    };

    enum class Phase { Idle, Dispensing, Ready, CodeDispensing };

    SimMachine();

    // ---- the dialogue ----------------------------------------------------------------------
    // Answers the panel's GPP requests on the board's line from now on (identity, slave
    // boards, machine data, data requests and user requests). The machine must outlive it.
    void install(BoardMachine &board);
    // The answer payload for a request payload; false when the board does not answer it.
    bool answer(const QByteArray &request, QByteArray &reply);
    QByteArray answerOrEmpty(const QByteArray &request);
    // Hex texts (upper case) of the requests received, in order.
    QStringList requestLog() const { return m_requestLog; }
    void clearRequestLog() { m_requestLog.clear(); }
    int statusPolls() const { return m_statusPolls; }
    // Requests of the panel's start-up chain, from the identity probe to request 11 (payloads).
    static QList<QByteArray> startupChain();
    // Bytes on the line for the whole chain as this machine answers it (requests and replies,
    // framing included), and the time they take at 19200 baud with 11 bits a byte.
    int chainWireBytes() const;
    double chainWireMilliseconds() const;

    // ---- identity ---------------------------------------------------------------------------
    Firmware identity;
    QList<Firmware> slaves;       // reported with status 0 when slaveStatus is 0
    int slaveStatus = 0;          // 0 ready, 1 not ready, 2 or more: no slave boards
    QByteArray bluetoothName = "ZELVO-SIM";
    int bluetoothStatus = 0;      // non-zero: no name stored

    // ---- selection data ---------------------------------------------------------------------
    int drinkCount = 40;
    QList<int> availability;      // one byte per drink: 0 available, 1 absent, 2-5 not available now
    // In units of the last price digit, by price slot. The default is a café's menu for the
    // default theme's thirty product keys (espresso 0.50, long coffee 0.60, cappuccino 0.80,
    // chocolate 0.90, tea 0.60, ...), see simmachine.cpp.
    QList<int> prices;
    int decimals = 2;
    // Answer 2: one code per menu slot and per snack key, as availability: 0 available, 1 absent,
    // 2-5 not available now. Default: six of each, all available.
    QList<int> list2A, list2B;
    int mugBits = 3;
    QList<int> mugSelections;     // optional block of answer 2 (empty: none)
    QList<int> values6A;          // the six menus (selections 201-206): a drink and a snack
    QList<int> values6B;          // the six snacks of the spiral keys
    QList<int> values16;          // 140 spiral prices of the code keypad, seven trays of ten a side
    int optionsByte0 = 0x01, optionsByte7 = 0x00;
    QList<int> sugarMasks;
    QList<int> list8A;            // the drink of each menu (from 1): the default theme's menus
    QList<int> list8B;            // the spiral of each snack key: the first of trays 1-6, side A
    QList<int> toppingMasks;
    bool oldFirmware = false;     // answer 31 with status 0xFD
    // Older board firmware: answers whose frames are whole but shorter than the positions the
    // panel reads. The status answer stops after data byte 16 (no machine-state words), answer
    // 16 carries 100 values, answer 15 25 bytes, answer 0x11 no optional blocks; answer 31 says
    // 0xFD. Script: olderfirmware on|off.
    bool olderFirmware = false;
    static constexpr int kOlderStatusBytes = 17;
    // 64 bytes: eight records of eight bytes, syrups 1-2 in records 0-1, toppings 1-4 in records
    // 4-7; byte 1 is 1 while the ingredient is there. Default: all there.
    QList<int> records31;
    // The full prices of each drink with a topping (12A), with a syrup and a topping (12B) and
    // with a syrup (13), for a panel that has no option prices in the drink's check. Empty lists
    // follow the price list: the drink plus kToppingStep, both steps, kSyrupStep.
    QList<int> values12A, values12B;
    QList<int> values13;
    QList<int> bits15;            // 49 bytes; default: every spiral enabled, none blocked
    bool multiToppingBlocks = true; // answer 0x11 carries both optional blocks
    // The answer to a drink's check (0x11, requests 37 and 57), in board units. The full prices
    // of the option keys in spiral numbering (six, one per key position), the extras' prices (up
    // to six) and the spirals they come from, and the optional full prices of the options (in key
    // order) and of the personalisation levels, each sent only while its mark is 1. Empty spiral,
    // option and personalisation lists follow the drink's own price, as on a real menu (an
    // option costs the drink plus a small step), so a 0.50 drink never shows a 4.01 total.
    QList<int> spiralPrices;
    QList<int> extraPrices = {80, 100};   // snacks 1 and 2 with the drink: a little less than alone
    QList<int> extraSpirals;              // default: the spirals of the six snack keys
    QList<int> optionPrices;
    int optionPricesMark = 1;
    QList<int> personalPrices;
    int personalPricesMark = 1;
    // What an option adds to the drink: a syrup 0.10, a topping 0.20 (toppings 3 and 4: 0.30);
    // in key order: syrup 1, topping 1, topping 2, syrup 2, topping 3, topping 4.
    static constexpr int kSyrupStep = 10;
    static constexpr int kToppingStep = 20;
    static constexpr int kOptionSteps[6] = {kSyrupStep, kToppingStep, kToppingStep, kSyrupStep, 30, 30};
    // Personalisation levels 1-3 of the first row, then of the second: a lighter or the usual
    // dose costs the drink, a stronger one a little more. Never below the drink: the panel adds
    // each level's full price and takes the drink off once per row.
    static constexpr int kPersonalSteps[6] = {0, 0, 20, 0, 0, 10};
    // Flags of one drink (from 1): its option flags (answer 7) and its topping flags (answer
    // 14); the lists grow with 0 entries to reach it.
    void setOptionFlags(int drink, int flags);
    void setToppingFlags(int drink, int flags);

    // ---- status -----------------------------------------------------------------------------
    int creditUnits = 0;
    int mode = 0;
    int condition = 0;
    int language = 0;
    int languages = 6;
    int extraFlags = 0;
    int availCounter = 0;
    int priceVersion = 0;
    int stateWord = 0, stateFlags = 0, popupValue = 0;
    // Polls the insufficient-credit word stays up after a refusal, unless the credit comes to pay
    // for the drink before (then the board no longer refuses). The panel opens its credit
    // popup 2000 ms after the first answer that carries the word (a coarse timer: at most 5 %
    // late), and only if the answer in hand then still carries it. It polls at most once in
    // 5 ms, however fast a board answers: it reads no answer before its own poll frame (8 bytes,
    // 11 bits each at 19200 baud: 4.6 ms) has had its time on the line. So at most 421 answers
    // come before the popup opens; 500 keep the word up with room to spare (over 15 s at the
    // line's own pace, where a poll and its answer take 31 ms).
    static constexpr int kRefusePolls = 500;
    int refusePolls = kRefusePolls;
    bool freeVend = false;

    void setCredit(double money);
    double credit() const;
    // Price of a drink: drink n costs slot n - 1. A drink past the price list has no price, as
    // the panel reads the list (0 beyond it), so it sells for nothing.
    int priceOf(int drink) const;
    void setPrice(int slot, int units);          // slot from 1; bumps the price version
    void setAvailability(int drink, int value);  // drink from 1; bumps the availability counter
    // Whether a syrup (1-2) or topping (1-4) is there (answer 31); bumps the availability counter
    // so the panel reads the selection data again. False for a number out of range.
    bool setSyrupAvailable(int syrup, bool available);
    bool setToppingAvailable(int topping, bool available);
    // Answer 15: every spiral enabled and none blocked (open), or a pattern where every spiral is
    // either not enabled or blocked.
    void setSpirals(bool open);

    // ---- sales ------------------------------------------------------------------------------
    int dispenseSteps = 5;
    int readyPolls = 1;
    // A drink selected on the machine (or by request 21): dispensing starts when it is
    // available and the credit pays for it; otherwise the board refuses (insufficient credit).
    // A refusal while the last one is still reported first takes the word down for one answer,
    // so that the panel sees the new one and shows its popup again.
    // A drink paid elsewhere (request 21 with the payment indicator 01: paid by QR code) needs
    // no credit and takes none.
    bool selectDrink(int drink, bool paidElsewhere = false);
    // The customer's choice as request 21 carries it, for the price of the sale.
    struct Choice
    {
        int toppingState = 0;     // 1-6 a topping key of page 15; 10-24 an option state of pages 32/34/45
        int personal[3] = {0, 0, 0};  // the three personalisation bytes: levels 1-3 of the rows chosen
        int extras = 0;           // bit i: the extra of position i (page 45)
    };
    // A selection with its options: the board charges the final price (the drink with its
    // syrup, topping, personalisation and extras, from its own price answers), and refuses it
    // for want of credit as it refuses a plain drink. Drinks 201-206 are the six menus.
    bool selectDrink(int drink, const Choice &choice, bool paidElsewhere);
    // What a sale costs on this machine, in board units: a drink or menu with the customer's
    // choice, a typed code (its spiral's price on the code keypad) and a direct spiral code
    // (a snack key's price when a snack key serves that spiral).
    int salePrice(int drink, const Choice &choice) const;
    int codePrice(const QString &code) const;
    // A selection code dispensed by the board (request 22): a code of `spiralCodes` or a
    // direct spiral code (first character 200 + spiral, spirals 1-55) starts the spiral; any
    // other code is refused, and the display shows "INVALID CODE" for `refusePolls` polls.
    bool selectCode(const QString &code, bool paidElsewhere = false);
    QStringList spiralCodes;      // typed codes the spirals answer to: A10-A69 and B10-B69
    QString lastCode() const { return m_lastCode; }
    int codeRefusals() const { return m_codeRefusals; }
    Phase phase() const { return m_phase; }
    int dispensingDrink() const { return m_drink; }
    int flags() const;                           // status flags as the next answer carries them
    int lastSelectionDrink() const { return m_lastSelection; }
    // The bytes of every selection request (21) received, after its group code: the request
    // code 01 and the thirteen fields that follow it.
    QList<QByteArray> selectionRequests() const { return m_selectionRequests; }
    int salesCompleted() const { return m_sales; }

    // ---- maintenance menu (mode 1): function mask and function requests ---------------------
    SimMaintenance maintenance;

    // ---- display and logs -------------------------------------------------------------------
    QString displayLine1 = QStringLiteral("BOARD SIMULATOR");
    QString displayLine2 = QStringLiteral("READY");
    QList<LogRecord> washes;       // newest first
    QList<LogRecord> sanitisations; // newest first

    // ---- script -----------------------------------------------------------------------------
    // Parses the script and queues it; false (nothing queued) with a message naming the line
    // on the first error.
    bool loadScript(const QString &text, QString *error = nullptr);
    // Runs the queued commands up to the next wait. Called by every status poll; tests may call
    // it directly.
    void runScript();
    bool scriptDone() const
    {
        return m_script.isEmpty() && m_waitPolls == 0 && !m_waitIdle && !m_waitSelection && !m_waitDispensing;
    }
    // Runs one command line now; false with a message when it is not understood.
    bool execute(const QString &line, QString *error = nullptr);

    // Script commands of further parts of the board (programming menu, water module), tried
    // for a command this machine does not know; with apply false a line is only checked.
    using ScriptCommand = std::function<bool(const QStringList &words, bool apply, QString *error)>;
    ScriptCommand extraCommand;
    // Adds a part's commands to extraCommand, tried before those added earlier.
    void addCommands(ScriptCommand part);

    // Requests still to go unanswered (script: silent <n>).
    int silentLeft() const { return m_silentLeft; }

    // ---- answer builders (exposed for tests) ------------------------------------------------
    QByteArray statusPayload() const;
    QByteArray displayPayload() const;

private:
    void advanceAfterPoll();
    bool refusing() const;        // the status answer carries the insufficient-credit word
    // Takes the price from the credit, or starts the insufficient-credit refusal (false).
    bool charge(int price, bool paidElsewhere);
    // The price list with `step` added to every price (the per-drink option prices).
    QList<int> pricesPlus(int step) const;
    bool parseLine(const QString &line, QStringList &words, QString *error) const;
    bool setOptionAvailable(int record, bool available);
    // Slot from 1 of a menu or snack-key code list; grows with absent slots; bumps the
    // availability counter.
    void setSlotAvailability(QList<int> &codes, int slot, int value);

    Phase m_phase = Phase::Idle;
    int m_drink = 0;
    int m_step = 0;
    int m_readyLeft = 0;
    int m_refuseLeft = 0;
    int m_refuseWord = 0;
    bool m_refuseGap = false;     // the next answer goes without the word (a new refusal follows)
    int m_refusedPrice = 0;
    int m_codeRefusedLeft = 0;
    int m_codeRefusals = 0;
    QString m_lastCode;
    int m_lastSelection = 0;
    int m_sales = 0;
    int m_statusPolls = 0;
    QStringList m_requestLog;
    QList<QByteArray> m_selectionRequests;
    QStringList m_script;
    int m_waitPolls = 0;
    bool m_waitIdle = false;
    bool m_waitSelection = false;
    int m_selectionMark = 0;      // selections (21 and 22) received when waitselection began
    int m_selections = 0;
    bool m_waitDispensing = false;
    int m_silentLeft = 0;
};
