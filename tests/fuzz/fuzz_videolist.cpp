// video.csv in the video folder: every name kept is a plain name inside the folder.
#include "configpaths.h"
#include "fuzzsupport.h"
#include "videolistfile.h"

#include <cstdlib>

// Writes the input as the video list, reads it back and aborts if a returned path is not a direct
// child of the video folder.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString folderMachine = QStringLiteral("/home/pc/ZELVO/Video/");
    if (!FuzzSupport::writeInput(folderMachine + VideoListFile::fileName(), data, size))
        return 0;
    const QString folder = Locations::path(folderMachine);
    for (const QString &path : VideoListFile::read(folder)) {
        // The cut assumes the folder prefix; the startsWith test below catches a path for which
        // that does not hold, so both are needed.
        const QString name = path.mid(folder.size());
        if (!path.startsWith(folder) || name.isEmpty() || name.contains(QLatin1Char('/'))
            || name == QLatin1String("..") || name == QLatin1String("."))
            std::abort();
    }
    return 0;
}
