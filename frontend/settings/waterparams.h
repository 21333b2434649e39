#pragma once

#include <QList>
#include <QString>

// The water module's 63 parameters as the settings form keeps them: value, lowest and highest
// allowed value by index, whether the last read of each succeeded, and the board addresses
// and request texts of the read and write transfers. No widget here.
class WaterParams
{
public:
    static constexpr int kCount = 63;
    // Parameters read and shown as signed 16-bit quantities.
    static bool isSigned16(int index) { return index == 16 || index == 17; }
    // Parameters shown as value / 100 with two decimals.
    static bool isHundredths(int index) { return index == 16 || index == 17 || index == 20 || index == 21; }

    // Board address: parameter number and element index. 0-22: 0x77 + index, element 0;
    // 23-42: table 0x8E, element index - 23; from 43 on: table 0x8F, element index - 43.
    static int number(int index);
    static int element(int index);
    // "2003" + number + element, each 16 bits low byte first (index 63 too: the read loop's
    // closing request).
    static QString readRequest(int index);
    // "2004" + number + element + value as 32-bit two's complement, low byte first.
    static QString writeRequest(int index, int value);
    // A value as shown in its label: an integer, or value / 100 with two decimals.
    static QString displayText(int index, int value);

    int paramIndex = 0;
    int paramValue[kCount] = {};
    int paramMin[kCount] = {};
    int paramMax[kCount] = {};
    // Whether the last read of each parameter since the menu opened succeeded; a save writes
    // only these (a parameter the board refused to report holds no value of the board's).
    bool paramRead[kCount] = {};
    // Changed by the technician since its last read. The values are kept as the board
    // reported them, in range or not: a value outside its range that nobody touched is the
    // board's own business and is never written back (nor pulled into the range).
    bool paramTouched[kCount] = {};
    // Parameters the last write-all skipped because their read had failed.
    QList<int> skipped;

    // The menu opened: values and minimums 0, maximums 150, nothing read yet.
    void reset();
    // A read answer for paramIndex: the three fields as the board sent them (ok false: refused).
    void storeRead(bool ok, int min, int max, int value);
    // The technician can change it: read, and a range the board can accept (min <= max).
    bool editable(int index) const;
    bool inRange(int index) const;
    // A save writes it: editable, and either changed by the technician or in its range.
    bool writable(int index) const;
    // The technician set a new value (a step key, a slider, the module switch).
    void edit(int index, int value);
    // The first parameter from `from` up to 62 that a save writes; -1 for none.
    int nextWritable(int from) const;
};
