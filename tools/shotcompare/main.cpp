// shotcompare: compares two folders of screenshots pixel by pixel.
//   shotcompare [--diff DIR] BEFORE AFTER
// Every PNG under BEFORE (sub-folders included) is compared with the file of the same relative
// path under AFTER. Prints one line per picture ("same", "size differs", "N pixels differ in
// x,y wxh", "missing") and ends with status 0 only when every picture is the same. With --diff
// it writes, for each picture that differs, a copy of AFTER with the differing pixels in red.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

struct Difference
{
    qint64 pixels = 0;
    QRect box;
};

Difference compare(const QImage &a, const QImage &b, QImage *marked)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] == lb[x])
                continue;
            ++d.pixels;
            d.box |= QRect(x, y, 1, 1);
            if (marked)
                marked->setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString diffDir;
    const int diffAt = args.indexOf(QStringLiteral("--diff"));
    if (diffAt >= 0 && diffAt + 1 < args.size()) {
        diffDir = args.at(diffAt + 1);
        args.removeAt(diffAt + 1);
        args.removeAt(diffAt);
    }
    QTextStream out(stdout);
    if (args.size() != 2) {
        out << "usage: shotcompare [--diff DIR] BEFORE AFTER" << Qt::endl;
        return 2;
    }
    const QDir before(args.at(0));
    const QDir after(args.at(1));
    if (!before.exists() || !after.exists()) {
        out << "shotcompare: both folders must exist" << Qt::endl;
        return 2;
    }

    int compared = 0;
    int differing = 0;
    QDirIterator it(before.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names << before.relativeFilePath(it.next());
    names.sort();
    for (const QString &name : qAsConst(names)) {
        ++compared;
        const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QString afterPath = after.filePath(name);
        if (!QFileInfo::exists(afterPath)) {
            ++differing;
            out << name << ": missing" << Qt::endl;
            continue;
        }
        const QImage b = QImage(afterPath).convertToFormat(QImage::Format_ARGB32);
        if (a.isNull() || b.isNull()) {
            ++differing;
            out << name << ": cannot be read" << Qt::endl;
            continue;
        }
        if (a.size() != b.size()) {
            ++differing;
            out << name << ": size differs (" << a.width() << "x" << a.height() << " and " << b.width() << "x"
                << b.height() << ")" << Qt::endl;
            continue;
        }
        QImage marked = diffDir.isEmpty() ? QImage() : b;
        const Difference d = compare(a, b, diffDir.isEmpty() ? nullptr : &marked);
        if (d.pixels == 0) {
            out << name << ": same" << Qt::endl;
            continue;
        }
        ++differing;
        out << name << ": " << d.pixels << " pixels differ in " << d.box.x() << "," << d.box.y() << " "
            << d.box.width() << "x" << d.box.height() << Qt::endl;
        if (!diffDir.isEmpty()) {
            const QString target = QDir(diffDir).filePath(name);
            QDir().mkpath(QFileInfo(target).path());
            marked.save(target);
        }
    }
    out << compared << " pictures compared, " << differing << " differ" << Qt::endl;
    return differing == 0 && compared > 0 ? 0 : 1;
}
