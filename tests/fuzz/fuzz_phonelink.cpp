// The phone link: pieces of radio data put back into frames, and each whole frame read as a
// remote-control message. Whatever a phone sends, the frame in progress stays within its size
// limit, and the window is only asked for what a message may ask: a code of at most three
// characters, pointer positions from the frame's two bytes, and replies in even hex text.
#include "fuzzsupport.h"
#include "phoneframereassembler.h"
#include "phonelinkframe.h"
#include "phoneremote.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

namespace {

class CheckingWindow : public PhoneRemoteWindow
{
public:
    CodeEntry entry;

    CodeEntry codeEntry() const override { return entry; }
    void setCode(const QString &snackCode, int snackStep) override
    {
        if (snackCode.size() > 3)
            std::abort();
        entry.snackCode = snackCode;
        entry.snackStep = snackStep;
    }
    void queueCodeRequest() override {}
    void movePointer(const QPoint &p) override { checkPoint(p); }
    void pointerBack(const QPoint &p) override { checkPoint(p); }
    void tap(const QPoint &p) override { checkPoint(p); }
    void sendReply(const QString &payloadHex, bool) override
    {
        QByteArray bytes;
        if (payloadHex.size() % 2 != 0 || !PhoneLinkFrame::bytesOf(payloadHex, bytes))
            std::abort();
    }

private:
    static void checkPoint(const QPoint &p)
    {
        if (p.x() < 0 || p.x() > 0xFFFF || p.y() < 0 || p.y() > 0xFFFF)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16 * 1024)
        return 0;
    PhoneLinkState state;
    CheckingWindow window;
    PhoneRemote remote(state, window);
    PhoneFrameReassembler frames;
    if (size > 0) {
        window.entry.optionB1 = data[0] & 1;
        window.entry.optionB2 = data[0] & 2;
        remote.connected(data[0] & 4);
    }
    // The input is a run of pieces, each one length byte and that many bytes, as the radio
    // cuts the stream.
    size_t at = 1;
    while (at < size) {
        const size_t length = data[at++];
        const size_t take = length < size - at ? length : size - at;
        const PhoneFrameReassembler::Outcome outcome =
            frames.feed(QByteArray(reinterpret_cast<const char *>(data + at), int(take)));
        at += take;
        if (frames.rxCount > PhoneFrameReassembler::kMaxFrameBytes)
            std::abort();
        if (outcome.kind == PhoneFrameReassembler::Outcome::Frame)
            remote.showMessage(outcome.frameHex);
    }
    return 0;
}
