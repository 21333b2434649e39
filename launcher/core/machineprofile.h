#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// What the machine type decides for the launcher's window and the front end's start: view
// geometry and rotation, the screen command, the front end's command line and the folder in
// which USB keys appear. Values outside 0 to 10 get the profile of type 0.
struct MachineProfile
{
    // The update form that the key's removal and the close command close on this machine
    // type (the form itself is opened by the front end's application code).
    enum class KeyForm { None, JQV7104, JQV7113, JQV7105, JQV7102, JQV7108, JQV7114 };

    QRect viewGeometry;
    int viewRotation = 0;          // degrees
    QStringList screenCommand;     // program and arguments; empty: none
    bool frontEndWithSudo = false;
    bool frontEndOnEglfs = false;  // "-platform eglfs" behind the program
    QString keyMount;
    KeyForm keyForm = KeyForm::None;

    static MachineProfile forType(int machineType);

    // The documented command line, e.g. "sudo /home/pc/ZELVO/JQVMORVANE".
    QString commandLine(const QString &frontEndPath) const;
    // The same as a program and its arguments, never split from the text above.
    QStringList commandArguments(const QString &frontEndPath) const;
};

// The machine-type file: the first line as a decimal integer; missing, unreadable or not a
// number gives 0.
int readMachineType(const QString &path);
