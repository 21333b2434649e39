#pragma once

#include <QString>

class QIODevice;

// Whether a file from outside (a service key, a download) can run on this panel as one of its
// programs: an ELF executable built for the panel's own architecture, or a script starting with
// "#!". An ELF file is checked whole, not by its first bytes: its program header table, every
// loadable segment and, when it has one, its section header table must lie inside the file, the
// entry point inside a loadable segment, and the section names where the table says they are;
// the interpreter it names, if any, must be a regular file on this system.
// So a copy cut short (a key pulled before its write-back, a failed copy on the technician's
// computer) or filled with zeros after its header is refused before it replaces a working
// program. Reads are bounded by the tables the header announces, and only inside the file.
class ProgramFile
{
public:
    // Empty when the file can run here; else why not ("empty file", "zip archive, not a
    // program", "damaged ELF file: loadable segment outside the file", "program interpreter
    // /lib64/... not found on this system", ...).
    static QString refusal(const QString &path);
    // The same for an ELF image open for reading (a file, or a buffer); the device's size is
    // the file's.
    static QString elfRefusal(QIODevice &device);
};
