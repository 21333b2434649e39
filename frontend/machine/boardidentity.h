#pragma once

#include <QList>
#include <QString>

// A board's identity as its identity answer (and each slave record) carries it, and the
// firmware line made from it ("Master FW0123AB_005_012").
struct BoardIdentity
{
    int boardCode = 0; // bits 0-11 of the first 16-bit field
    int letterA = 0;   // bits 12-15 of it
    int letterB = 0;
    int number1 = 0;
    int number2 = 0;

    // Identity answer and answer 48: fields at characters 14-17, 18-19, 22-23, 24-25.
    // False when the answer is too short for them.
    static bool fromIdentityAnswer(const QString &reply, BoardIdentity &out);

    QString firmwareLine(const QString &prefix) const;
    QString masterLine() const { return firmwareLine(QStringLiteral("Master FW")); }
    // "Slave " + record number (from 1) + " FW".
    QString slaveLine(int recordNumber) const;
};

// Answer 47 (slave boards): the status byte and, with status 0, the records.
struct SlaveBoardsAnswer
{
    int status = 0;
    QList<BoardIdentity> slaves;

    // Record count is (frame length - 2) / 8; record i starts at character 8 + 16 (i - 1).
    // False when the answer is too short for its status byte or for the records it announces.
    static bool parse(const QString &reply, SlaveBoardsAnswer &out);
};

// Answer 60 (the machine's Bluetooth name).
struct BluetoothNameAnswer
{
    int status = 0;
    QString name;      // as the board sent it (empty unless status 0)
    bool nameSafe = false;

    // Longest name taken from the board.
    static constexpr int kMaxNameLength = 32;

    static bool parse(const QString &reply, BluetoothNameAnswer &out);
    // A name from the board is used only when it is not empty, at most kMaxNameLength
    // characters, printable ASCII, and free of ';', quotes, backslashes and line ends: it
    // ends up in the machine's system files and the identity file.
    static bool isSafeName(const QString &name);
};
