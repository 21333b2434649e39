/*
 * Encodes a text with the qrcodegen library and draws it module by module. symbolSize() and
 * paint() share encode(), so they agree on which texts fit. The painter's pen and brush are left
 * changed.
 */
#include "qrpainter.h"

#include <QPainter>
#include <optional>
#include <qrcodegen.hpp>

namespace {
std::optional<qrcodegen::QrCode> encode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    try {
        // encodeText stops at a NUL byte; such a text is encoded as the bytes it is.
        if (utf8.contains('\0'))
            return qrcodegen::QrCode::encodeBinary(
                std::vector<std::uint8_t>(utf8.begin(), utf8.end()), qrcodegen::QrCode::Ecc::MEDIUM);
        return qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const qrcodegen::data_too_long &) {
        // The library reports a text beyond version 40 only this way.
        return std::nullopt;
    }
}
}

int QrPainter::symbolSize(const QString &text)
{
    const auto qr = encode(text);
    return qr ? qr->getSize() : 0;
}

double QrPainter::moduleSize(int n, int width, int height)
{
    // The two extra modules are the border: 25 modules in 270 x 300 give 270 / 27 = 10 per module.
    return double(qMin(width, height)) / double(n + 2);
}

bool QrPainter::paint(QPainter *painter, int width, int height, const QString &text)
{
    // With a pen, an outline would be drawn around the modules and widen them.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(0, 0, width, height));
    const auto qr = encode(text);
    if (!qr)
        return false;
    const int n = qr->getSize();
    const double s = moduleSize(n, width, height);
    painter->setBrush(Qt::black);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The shift by one module leaves the border on the top and left.
            if (qr->getModule(x, y))
                painter->drawRect(QRectF((x + 1) * s, (y + 1) * s, s, s));
        }
    }
    return true;
}
