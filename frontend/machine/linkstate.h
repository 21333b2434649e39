#pragma once

#include "serialportdescription.h"
#include <QList>
#include <QString>

// The link to the board: the ports found and tried, the request on the wire, the failures
// counted, and the port and screen lent to the launcher. Written by the board dialogue only.
struct LinkState
{
    QList<SerialPortDescription> *serialPorts = nullptr; // ports found by initSerial
    int portIndex = 0;
    bool boardIdentified = false;
    bool commandPending = false;
    int lastCommand = 0;
    int pendingCommand = 0;
    int linkFailures = 0;
    bool serialError = false;
    bool portLent = false;
    int chainResume = -1;            // request the chain resumes with after a probe on a new port
    int tornAnswers = 0;             // answers in a row that could not be read whole
    QString lastRequestText;         // text of the request last sent
    int portPauseMs = 250;           // pause after closing a port before it is opened again

    // Screen handed to the launcher or a technician form
    bool screenYielded = false;
    bool techFormOpened = false;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.serialPorts, b.serialPorts);
    }
};
