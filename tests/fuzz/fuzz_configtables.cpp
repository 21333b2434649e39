// The configuration tables and Config.ini, read from a theme file as the front end reads
// them. The first byte picks the table; the rest is the file.
#include "configini.h"
#include "configpaths.h"
#include "configtablereader.h"
#include "fuzzsupport.h"
#include "imagetable.h"
#include "languagetable.h"
#include "lcdcharmap.h"
#include "machinetype.h"
#include "paymentsettings.h"
#include "productstable.h"
#include "textstyletable.h"

#include <cstdlib>

namespace {
// Stands in for the built-in table in each reader that takes one, so the checks below must hold
// whatever the fuzzed file contains.
const QString kNoBuiltIn = QStringLiteral("://not-embedded.csv");

QStringList pictures()
{
    // Built on the first call and kept, since the fuzzer calls the target many times in one
    // process.
    static const QStringList list = [] {
        QStringList l;
        for (int i = 0; i < 400; ++i)
            l << QStringLiteral("img%1").arg(i);
        return l;
    }();
    return list;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    // A few pictures in the folder, so the folder match has something to find.
    for (const char *name : {"a.png", "B.PNG", "fondo famiglie.jpg"}) {
        // One byte that is no picture: only the file names matter here.
        const QByteArray x("x");
        FuzzSupport::writeInput(ConfigPaths::imageFolder() + QLatin1String(name),
                                reinterpret_cast<const uint8_t *>(x.constData()), 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte must exist, because it is read below and size - 1 would wrap round at zero.
    if (size < 1 || size > 256 * 1024)
        return 0;
    // The low three bits pick the table and the upper five, 0 to 31, serve as a number argument:
    // 42 gives table 2 with 5.
    const int table = data[0] % 8;
    const QString path = ConfigPaths::full(QStringLiteral("/QMZ/Config/fuzz.csv"));
    // Every input reuses this path, so after a failed write the readers could see an earlier
    // input's file.
    if (!FuzzSupport::writeInput(path, data + 1, size - 1))
        return 0;
    switch (table) {
    case 0: {
        ConfigIni::Settings s;
        ConfigIni::read(s, data[0] >> 3, path, kNoBuiltIn);
        // Even an empty or garbage file must leave these times at 1000 or more and exactly six
        // family entries.
        if (s.homeTimeout < 1000 || s.popupTime < 1000 || s.popupTime2 < 1000 || s.familyEnables.size() != 6)
            std::abort();
        break;
    }
    case 1: {
        const TextStyleTable::Result r = TextStyleTable::read(path, kNoBuiltIn);
        if (r.textStyles.size() < TextStyleTable::MinimumStyles)
            std::abort();
        break;
    }
    case 2: {
        const LanguageTable::Result r = LanguageTable::read(data[0] >> 3, path, kNoBuiltIn);
        if (r.messages.size() < LanguageTable::MinimumMessages)
            std::abort();
        break;
    }
    case 3: {
        ImageTable::Paths p;
        // One file plays all three tables, so a single input reaches each of them.
        p.imm = p.back = p.back2 = path;
        p.builtInImm = p.builtInBack = p.builtInBack2 = kNoBuiltIn;
        const ImageTable::Result r = ImageTable::read(p);
        if (r.imagePaths.size() < ImageTable::MinimumImages)
            std::abort();
        break;
    }
    case 4: {
        const ProductsTable::Result r = ProductsTable::read(pictures(), path);
        for (int i = 0; i < r.products.size(); ++i) {
            // Results are dropped; the index may lie beyond what the row holds, and the call must
            // survive that.
            ProductsTable::name(r.products, i, data[0] >> 3);
            ProductsTable::description(r.products, i, 7);
        }
        break;
    }
    case 5:
        PaymentSettings::read(path);
        break;
    case 6: {
        const QList<int> map = LcdCharMap::load(Locations::path(path));
        // Decodes the whole input, picker byte included, so the data is never empty.
        LcdCharMap::decode(map, FuzzSupport::bytes(data, size));
        break;
    }
    default:
        // Reads before the write call gets the same path, so the reader meets the input's own
        // bytes.
        MachineType::read(path);
        ConfigIni::writeVZK(data[0] >> 3, path);
        break;
    }
    return 0;
}
