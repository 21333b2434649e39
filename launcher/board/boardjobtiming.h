#pragma once

#include "flashprogrammer.h"

// Every wait of the board jobs in one place. The defaults are the product's values; tests
// give short ones.
struct BoardJobTiming
{
    int beforeOpenMs = 2000;   // pause before each port opening of the search
    int portTimeoutMs = 5000;  // an opening without an answer moves the search on
    int replyTimeoutMs = 5000; // the link reports "NEW" when a request stays unanswered
    int handBackMs = 1000;     // pause after the port is closed, before 41 is written
    int ledOkWaitMs = 3000;    // LED wait after the board answered the probe with "LEDOK"
    int masterLedWaitMs = 4000; // LED wait after a board select
    int beforeRunMs = 800;     // after switching the link to the synchronous transfer
    int afterSuccessMs = 5000; // before the identity check that follows a programmed board
    int commandWaitMs = 30000; // "killall" and the like
    FlashProgrammer::Timeouts flash;

    // The remote forms: a search probes for 1500 ms and gives the port back without a pause.
    static BoardJobTiming remote()
    {
        BoardJobTiming t;
        t.portTimeoutMs = 1500;
        t.handBackMs = 0;
        return t;
    }

    // Short waits for tests: the same order of events, a fraction of the time.
    static BoardJobTiming forTests()
    {
        BoardJobTiming t;
        t.beforeOpenMs = 0;
        t.portTimeoutMs = 400;
        t.replyTimeoutMs = 250;
        t.handBackMs = 0;
        t.ledOkWaitMs = 300;
        t.masterLedWaitMs = 300;
        t.beforeRunMs = 0;
        t.afterSuccessMs = 0;
        t.commandWaitMs = 1000;
        t.flash.newBlock = t.flash.newPage = t.flash.erase = t.flash.row = t.flash.end = 300;
        return t;
    }
};
