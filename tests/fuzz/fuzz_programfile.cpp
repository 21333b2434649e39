// Programs from a service key or a download: whatever the bytes, the check reads only inside
// the file, never crashes, and gives the same answer for the file and for the same bytes in
// memory.
#include "fuzzsupport.h"
#include "programfile.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    const QString programPath = QStringLiteral("/media/pc/KEY/JQV7104");
    if (!FuzzSupport::writeInput(programPath, data, size))
        return 0;
    const QString fromFile = ProgramFile::refusal(Locations::path(programPath));
    QByteArray bytes = FuzzSupport::bytes(data, size);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const QString fromMemory = ProgramFile::elfRefusal(buffer);
    // Both read the same ELF image; the file's own answer differs only for what is no ELF
    // file at all (scripts, zips, text, empty).
    if (bytes.startsWith("\x7f" "ELF") && fromFile != fromMemory)
        std::abort();
    return 0;
}
