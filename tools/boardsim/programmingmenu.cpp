/*
 * Holds the menu as a layer over the simulated machine. While it is active it answers key and mode
 * requests itself and writes its state into the machine's mode and display lines, which the
 * machine's own status and display answers then carry to the panel. enter() saves the machine's
 * display text and leave() puts it back.
 */
#include "programmingmenu.h"

#include "boardmachine.h"
#include "simmachine.h"

ProgrammingMenu::ProgrammingMenu(SimMachine &machine)
    : m_machine(machine)
{
    m_machine.addCommands([this](const QStringList &words, bool apply, QString *error) {
        return command(words, apply, error);
    });
}

void ProgrammingMenu::install(BoardMachine &board)
{
    const auto handler = BoardMachine::frameHandler(
        [this](const QByteArray &request, QByteArray &reply) { return answer(request, reply); });
    for (const char *prefix : {"0B00", "0B04"})
        board.setPrefixHandler(BoardProtocol::GPP, QByteArray::fromHex(prefix), handler);
}

bool ProgrammingMenu::answer(const QByteArray &request, QByteArray &reply)
{
    if (!m_active)
        return m_machine.answer(request, reply);
    m_log << QString::fromLatin1(request.toHex().toUpper());
    // A one-byte request gives -1, which matches neither code and goes unanswered.
    const int code = request.size() > 1 ? quint8(request.at(1)) : -1;
    if (code == 0x00 && request.size() == 3)
        pressKey(quint8(request.at(2)));
    else if (code == 0x04)
        m_modeRequests << QString::fromLatin1(request.mid(2).toHex().toUpper());
    else
        return false;
    reply = QByteArray::fromHex("0B0000");
    return true;
}

void ProgrammingMenu::enter(int state)
{
    // Entering again, say to change the state, must not save the menu's own lines as the machine's
    // text.
    if (!m_active) {
        m_savedLine1 = m_machine.displayLine1;
        m_savedLine2 = m_machine.displayLine2;
    }
    m_active = true;
    m_machine.mode = state;
    m_entry = 0;
    m_open = false;
    // The entries can be changed from outside, so the values grow to match; values from an earlier
    // visit are kept.
    while (m_values.size() < entries.size())
        m_values << 0;
    showLines();
}

void ProgrammingMenu::leave()
{
    if (!m_active)
        return;
    m_active = false;
    m_machine.mode = 0;
    m_machine.displayLine1 = m_savedLine1;
    m_machine.displayLine2 = m_savedLine2;
}

void ProgrammingMenu::pressKey(int code)
{
    m_keys << code;
    const int n = entries.size();
    if (n == 0)
        return;
    switch (code) {
    case 1:
        // Adding n before the remainder keeps the index from going negative: from entry 0 of 5, (0
        // + 5 - 1) % 5 is 4, the last one.
        m_entry = (m_entry + n - 1) % n;
        break;
    case 2:
        m_entry = (m_entry + 1) % n;
        break;
    case 3:
        m_open = true;
        break;
    case 4:
        m_open = false;
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        if (m_open)
            m_values[m_entry] += (code == 6 ? -1 : code == 7 ? 1 : code == 8 ? -10 : 10);
        break;
    // Returns before showLines(), which would write menu text over the restored display.
    case 10:
        leave();
        return;
    default:
        return;
    }
    showLines();
}

void ProgrammingMenu::showLines()
{
    if (m_open) {
        m_machine.displayLine1 = QString::number(m_entry + 1) + QLatin1Char(' ') + entries.at(m_entry);
        m_machine.displayLine2 = QStringLiteral("VALORE ") + QString::number(m_values.at(m_entry));
    } else {
        m_machine.displayLine1 = QStringLiteral("PROGRAMMAZIONE");
        m_machine.displayLine2 = QString::number(m_entry + 1) + QLatin1Char(' ') + entries.at(m_entry);
    }
}

bool ProgrammingMenu::command(const QStringList &words, bool apply, QString *error)
{
    // No message here, so another part's command is not reported as a faulty progmenu line.
    if (words.isEmpty() || words.first().toLower() != QLatin1String("progmenu"))
        return false;
    const QString what = words.value(1);
    if (words.size() == 2 && (what == QLatin1String("on") || what == QLatin1String("off"))) {
        if (apply)
            what == QLatin1String("on") ? enter() : leave();
        return true;
    }
    bool ok = false;
    // A missing third word reads as an empty string, which leaves ok false.
    const int state = words.value(2).toInt(&ok);
    if (words.size() == 3 && what == QLatin1String("state") && ok && ((state >= 2 && state <= 8) || state == 255)) {
        if (apply)
            enter(state);
        return true;
    }
    if (error)
        *error = QStringLiteral("progmenu needs on, off or state <2..8|255>");
    return false;
}
