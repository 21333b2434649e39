#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class BoardMachine;
class SimMachine;

// The board's programming menu, as the panel's settings form drives it: the status answer's
// state byte says the board is in the menu, the display lines walk through a small menu on the
// keypad keys (0B 00 key), and the board leaves the menu on key 10 or by script. Outside the
// menu every request it takes over goes on to the machine unchanged.
//
// Keys in the menu: 1 previous entry, 2 next entry, 3 open the entry, 4 back to the list,
// 6 / 7 the entry's value down / up by 1, 8 / 9 by 10, 10 leave the menu.
//
// Script lines (through the machine's script): progmenu on | off | state <n>.
class ProgrammingMenu
{
public:
    // Adds the script commands to the machine, which must outlive it.
    explicit ProgrammingMenu(SimMachine &machine);

    // Answers the menu's requests on the board's line from now on; the menu must outlive the
    // board.
    void install(BoardMachine &board);

    void enter(int state = 2);
    void leave();
    bool active() const { return m_active; }
    void pressKey(int code);

    // The requests this part of the board answered, upper-case hex, in order.
    QStringList requestLog() const { return m_log; }
    QList<int> keys() const { return m_keys; }
    // Data of every 0B 04 request (the panel's return from its USB management, "00", and its
    // request to keep the menu while a page is open, "02").
    QStringList modeRequests() const { return m_modeRequests; }

    // A script line of this part; false with a message when it is not one. With apply false
    // the line is only checked.
    bool command(const QStringList &words, bool apply, QString *error);

    QStringList entries = {QStringLiteral("PREZZI"), QStringLiteral("DOSI"), QStringLiteral("TEMPERATURE"),
                           QStringLiteral("CONTATORI"), QStringLiteral("LINGUA")};

private:
    void showLines();
    bool answer(const QByteArray &request, QByteArray &reply);

    SimMachine &m_machine;
    bool m_active = false;
    int m_entry = 0;
    bool m_open = false;
    QList<int> m_values;
    QString m_savedLine1, m_savedLine2;
    QStringList m_log;
    QList<int> m_keys;
    QStringList m_modeRequests;
};
