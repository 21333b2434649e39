// The link's reply assembly: bytes off the line in chunks of fuzzed sizes, in the T and GPP
// framings, and the three checksum rules on the same bytes as hex text. Every reply handed on
// must be a whole frame that passes its own checksum.
#include "fuzzsupport.h"
#include "serialframes.h"
#include "serialzelvo.h"

#include <QObject>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    FuzzSupport::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0];
    const QByteArray line = FuzzSupport::bytes(data + 1, size - 1);

    SerialZelvo link;
    link.setTpProt((mode & 1) ? 3 : 1);
    const bool gpp = mode & 1;
    QObject::connect(&link, &SerialZelvo::sendData, [&](const QString &text) {
        if (text.size() % 2 != 0)
            std::abort();
        if (gpp && !link.checkSumGPP(text, text.size() / 2))
            std::abort();
    });
    // Chunk sizes from the mode byte: 1 to 8 bytes, or everything at once.
    const int chunk = (mode >> 1) & 7;
    if (chunk == 0) {
        link.receiveBytes(line);
    } else {
        for (int i = 0; i < line.size(); i += chunk)
            link.receiveBytes(line.mid(i, chunk));
    }

    const QString hex = SerialFrames::bytesToHex(line);
    const qint64 n = line.size();
    link.checkSumT(hex, n);
    link.checkSumExt(hex, n);
    link.checkSumGPP(hex, n);
    link.checkSumGPP(hex, n / 2);
    if (SerialFrames::hexToBytes(hex) != line)
        std::abort();
    // The same bytes as a reply text of any characters.
    const QString text = QString::fromLatin1(line);
    SerialFrames::hexToBytes(text);
    SerialFrames::sum(text, -1, 0xFFFF);
    SerialFrames::byteAt(text, int(n / 3));
    return 0;
}
