#pragma once

struct PageState;

// When the answer to request 11 (the end of the board's data chain) starts the page building.
//
// Before the pages exist, the first answer to 11 appends "\nLOAD VZK " and arms the 500 ms
// page building. A board whose price-table version differs from the front end's start value
// makes the next status answer run the data chain again; its answer to 11 must neither push
// the armed building back (a chain shorter than 500 ms would postpone it for ever) nor add the
// line again. The prices just read are the ones the pages will be built with, so the pending
// price change is settled too (otherwise every status answer would ask for the chain again).
class PageBuildStart
{
public:
    struct Decision {
        bool appendLoadLine = false;     // append "\nLOAD VZK " to the start-up text and show it
        bool armBuild = false;           // start the 500 ms page-building timer
        bool settlePriceChange = false;  // pricesChanged = false
        bool pagesExist = false;         // the answer redraws the page in view instead
    };

    // buildArmed: the page-building timer is already running.
    static Decision onAnswer11(const PageState &pages, bool buildArmed);
};
