#pragma once

struct AdvertState;
struct BoardData;
struct LinkState;
struct PageState;
struct SaleState;
struct StartupState;
struct StatusAnswer;
struct TouchState;

// Decisions of the status answer that need no window: what the machine mode asks for, and
// which request follows a status answer when no user request waits. Each reads the state
// structs as the window holds them, so a row of a test fills the structs and asks.
class StatusFlow
{
public:
    enum class Tech {
        None,            // go on with the dispensing steps
        SendPending,     // programming menu entered while a user request waits: send it (23, 24) or 4
        OpenSettings,    // programming menu: the settings form takes the board
        OpenMaintenance, // maintenance menu: the maintenance form takes the board
        LeaveMenu,       // the board left a technician menu: run the data chain again from 60
    };

    // The answer's machine mode, price decimals, drink in dispensing and availability counter
    // into the board's status fields.
    static void takeFields(const StatusAnswer &answer, BoardData &board);

    // Whether the answer's price decimals differ from those the pages were drawn with (asked
    // before takeFields). Pages drawn before the first status answer show no price at all, so
    // the first answer counts as a change.
    static bool decimalsMoved(const StatusAnswer &answer, const BoardData &board);

    // Whether the board's availability counter (taken by takeFields) moved since the
    // availability was last checked, with no drink or product coming out and no check already
    // running: the availability is then asked for again. Only once the availability has been
    // received.
    static bool availabilityMoved(const StatusAnswer &answer, const BoardData &board, const SaleState &sale);

    // The answer's price-table version: taken as it is until the prices have been read; after
    // that a new version marks the prices changed (true returned) so the chain reads them again.
    static bool takePriceVersion(const StatusAnswer &answer, BoardData &board);

    // The machine mode and flags of the answer against the mode the board was last in
    // (board.prevMachineMode, not yet moved on by this answer); never while a drink or a
    // product is being dispensed.
    static Tech techMode(const StatusAnswer &answer, const BoardData &board, const SaleState &sale,
                         const LinkState &link, const StartupState &startup, const PageState &pages);

    // The request after a status answer with no queued request: 1 (standby left, or an
    // availability check due and no press in hand), 5 (new prices), 52 (board log due) or 4.
    static int nextRequest(const BoardData &board, const SaleState &sale, const AdvertState &advert,
                           const TouchState &touch);
};
