// The page-layout table: the reader's headers and rows, each row's numbers scaled to three
// window sizes, and the page rules for the row's page and id. Scaled rectangles must stay
// within the coordinate range.
#include "fuzzsupport.h"
#include "layoutrow.h"
#include "layouttable.h"
#include "pagerules.h"

#include <QBuffer>
#include <cstdlib>

namespace {
void checkRect(const QRect &r)
{
    const qint64 limit = qint64(LayoutRow::CoordinateLimit) * 4;
    if (qAbs(qint64(r.x())) > limit || qAbs(qint64(r.y())) > limit || qAbs(qint64(r.width())) > limit
        || qAbs(qint64(r.height())) > limit)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QByteArray text = FuzzSupport::bytes(data, size);
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    const LayoutScale scales[] = {LayoutScale{}, LayoutScale{800.0f / 1080.0f, 480.0f / 1920.0f},
                                  LayoutScale{1280.0f / 1080.0f, 2.0f}};
    LayoutTable::read(
        buffer,
        [&](const QString &line, int page) {
            const LayoutRow row(line);
            for (const LayoutScale &scale : scales) {
                const ScaledRow s = ScaledRow::from(row, scale);
                for (const QRect &r : {s.item, s.pic1, s.pic2, s.pic3, s.label1, s.label2})
                    checkRect(r);
            }
            const PageRules::Plan plan = PageRules::plan(page, row.value(LayoutRow::Id));
            plan.has(PageRules::Treatment::Hidden);
            PageRules::installsEventFilter(page);
            PageRules::hasContainer(page);
            PageRules::containerName(page);
            PageRules::isPreselectionKey(row.value(LayoutRow::Id));
        },
        [](const QString &) {});
    return 0;
}
