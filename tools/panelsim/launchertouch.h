#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SimMachine;
class QTextStream;

// A technician at the launcher's update form, one line at a time (the launcher run of the
// panel simulator, once the key is in and the form is up):
//   tap <name|caption>     a finger on the form's key with that object name, or else with that
//                          caption (line breaks read as blanks, any case)
//   select <text>          a finger on the first row of the form's list that holds the text
//   waittext <text> [ms=<ms>]  until the form shows a text that holds <text> (default 60 s;
//                          every word but a last ms=<ms> is the text, a number too)
//   waitgone <text> [ms=<ms>]  until the form no longer shows it (the form closed, a job ended)
//   waitlog <text> [ms=<ms>]   until the launcher's log holds <text> (default 60 s)
//   wait <ms>              nothing for that long
//   shot <name>            a PNG of the form into the shots folder ("name.png")
//   waitflash [<ms>]       until the board's flash loader has taken a row of a firmware run
//                          (default 60 s): the run is writing to the board
//   pullkey                the key comes out (its folders leave the sandbox's /media)
//   board <line>           a line of the board simulator's script, at once
// Blank lines and lines starting with "#" are skipped. The first line that fails ends the
// script with its reason.
class LauncherTouch
{
public:
    LauncherTouch(const QString &root, const QString &shots, SimMachine &machine, QTextStream &out);

    // False, with the line and the reason in `error`, when a line cannot be read.
    bool load(const QString &text, QString *error);
    // Whether one line's words are a step of this script; false with the reason in `why`.
    static bool validStep(const QStringList &words, QString *why);
    // The folders that hold the key (removed by pullkey) and the window a shot draws (empty:
    // the largest one shown).
    QStringList keyFolders;
    QString formName;
    // The rows the board's flash loader has taken so far.
    std::function<int()> flashRows;
    bool play();
    // A PNG of the form, shots/<name>.png, once it is written whole; false when it is not.
    bool shoot(const QString &name);
    // Writes a signal code into the sandbox's signal file, as the front end or a form does;
    // true once the launcher has taken it (the file holds the one-character "0" again).
    static bool sendSignal(const QString &root, int code, int ms = 10000);

private:
    bool step(const QStringList &words);
    QString ask(const QString &command, int ms = 10000);
    bool logHolds(const QString &text) const;

    QString m_root;
    QString m_shots;
    SimMachine &m_machine;
    QTextStream &m_out;
    QList<QStringList> m_lines;
    int m_asked = 0;
};
