#pragma once

#include <QString>

struct BoardData;
struct ConfigState;

// The start-up data chain (requests 1, 5, 2, 6, 16, 9, 7, 8, 14, 31, 12, 13, 15, then 11): each
// answer fills its fields of BoardData and names the request that follows. A torn answer writes
// nothing and is left to the caller's failure count; an answer to 1, 5 or 14 too short for its
// own count byte asks for the same request again.
class StartupChain
{
public:
    struct Step
    {
        bool read = false;  // false: torn (or not an answer of the chain), nothing written
        int next = 0;       // the request to send next
    };

    // The direct-selection page's slots (config.directPageSelections) give the keys the new
    // availability disables.
    static Step apply(int request, const QString &reply, BoardData &board, const ConfigState &config);
};
