#pragma once

#include "boardloader.h"
#include "boardsimthread.h"
#include "flashmap.h"
#include "serialzelvo.h"
#include "srecordtext.h"
#include "testenvironment.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStringList>

// The launcher's link against the simulated board and its loader on a thread of their own
// (the programming run blocks the test's thread while it waits for the loader).
struct FlashRig
{
    static QByteArray flashModeValue() { return QByteArray::fromHex("A55A0F0F5AA5F0F0"); }

    BoardSimThread board;
    BoardLoader *loader = nullptr;
    SerialZelvo link;
    QStringList words;
    bool ok = false;

    FlashRig()
    {
        if (!board.isStarted())
            return;
        board.call([this](BoardSim &sim) {
            sim.setProtocol(BoardProtocol::T);
            loader = new BoardLoader(&sim);
            loader->setFlashModeRequest(flashModeValue());
        });
        QObject::connect(&link, &SerialZelvo::sendData, [this](const QString &w) { words << w; });
        link.setTpProt(1);
        ok = link.openSerialeAt(board.portPath(), 3);
    }

    template <typename F>
    auto onLoader(F f)
    {
        return board.call([&](BoardSim &) { return f(*loader); });
    }
};

// An S-record line with its right byte count and sum.
inline QString sRecord(int type, quint32 address, const QByteArray &data)
{
    return SRecordText::line(type, address, data);
}

// An MHX file holding `length` pseudo-random bytes from each address, in records of 32 bytes,
// behind an S0 record with the identity.
inline QString writeMhx(const QString &name, const QList<QPair<quint32, int>> &spans,
                        const QByteArray &identity = "0123A", quint32 seed = 7)
{
    QRandomGenerator random(seed);
    QStringList lines{sRecord(0, 0, "XX" + identity)};
    for (const auto &span : spans) {
        for (int at = 0; at < span.second; at += 32) {
            QByteArray data;
            for (int k = at; k < qMin(span.second, at + 32); ++k)
                data.append(char(random.bounded(256)));
            lines << sRecord(2, span.first + quint32(at), data);
        }
    }
    lines << QStringLiteral("S804000000FB");
    const QString path = TestEnvironment::current().root() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return path;
}

// The loader's messages by kind, the rows of a run of rows folded: "erase 10", "rows 3",
// "FF FB 00 FA", "end".
inline QStringList loaderShape(const QList<QByteArray> &messages)
{
    QStringList out;
    for (const QByteArray &m : messages) {
        QString item;
        if (m.size() == 2)
            item = QStringLiteral("erase ") + QString::fromLatin1(m.left(1).toHex().toUpper());
        else if (m == QByteArray(4, '\0'))
            item = QStringLiteral("end");
        else if (m.size() == 4 && quint8(m.at(0)) == 0xFF)
            item = QString::fromLatin1(m.toHex(' ').toUpper());
        else if (m.size() == 4)
            continue;
        else
            item = QStringLiteral("row");
        if (item == QLatin1String("row")) {
            if (!out.isEmpty() && out.last().startsWith(QLatin1String("rows ")))
                out.last() = QStringLiteral("rows %1").arg(out.last().mid(5).toInt() + 1);
            else
                out.append(QStringLiteral("rows 1"));
            continue;
        }
        out.append(item);
    }
    return out;
}
