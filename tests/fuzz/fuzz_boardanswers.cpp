// Every reader of the board's answers, on the text the link hands on: either the input as
// text (torn, garbage), or the input's bytes as the payload of a whole GPP frame (any length,
// as older firmware sends shorter answers). A whole frame must never read as torn.
#include "boardidentity.h"
#include "fuzzsupport.h"
#include "replyreader.h"
#include "serialframes.h"
#include "startupanswers.h"
#include "statusanswer.h"
#include "useranswers.h"

#include <cstdlib>

namespace {
int readAll(const QString &t)
{
    StatusAnswer s;
    BoardIdentity id;
    SlaveBoardsAnswer sl;
    BluetoothNameAnswer bt;
    QList<int> li, la, lb, lc, ld;
    QList<double> ld1, ld2;
    StartupAnswers::Answer2 a2;
    StartupAnswers::Options o;
    StartupAnswers::Answer31 a31;
    UserAnswers::MultiTopping mt;
    UserAnswers::BoardLogs logs;
    QString s1, s2;
    int n = 0;
    int ok = 0;
    ok += StatusAnswer::decode(t, s);
    ok += BoardIdentity::fromIdentityAnswer(t, id);
    ok += SlaveBoardsAnswer::parse(t, sl);
    ok += BluetoothNameAnswer::parse(t, bt);
    StartupAnswers::tooShortForCount(t, 1);
    StartupAnswers::tooShortForCount(t, 14);
    ok += StartupAnswers::availability(t, li);
    StartupAnswers::directDisabled(li, QList<int>{1, 2, 3, 99, 100, 101, 0, -1});
    ok += StartupAnswers::prices(t, ld1);
    ok += StartupAnswers::answer2(t, a2);
    ok += StartupAnswers::answer6(t, ld1, ld2);
    ok += StartupAnswers::answer16(t, ld1);
    ok += StartupAnswers::answer9(t, o);
    ok += StartupAnswers::byteList(t, li);
    ok += StartupAnswers::answer8(t, la, lb);
    ok += StartupAnswers::answer31(t, a31);
    ok += StartupAnswers::answer12(t, ld1, ld2);
    ok += StartupAnswers::wordList(t, ld1);
    ok += StartupAnswers::answer15(t, la, lb, lc, ld);
    ok += UserAnswers::languageCount(t, n);
    ok += UserAnswers::multiTopping(t, mt);
    ok += UserAnswers::boardLogs(t, logs);
    ok += UserAnswers::displayLines(t, li, s1, s2);
    return ok;
}
constexpr int kReaders = 20; // the readers counted in readAll
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const QByteArray rest = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 1) {
        const QString frame = SerialFrames::frameGPP(SerialFrames::bytesToHex(rest));
        if (!ReplyReader(frame).wellFormed() || readAll(frame) != kReaders)
            std::abort();
        if (readAll(frame.toLower()) != kReaders)
            std::abort();
    } else {
        readAll(QString::fromLatin1(rest));
    }
    return 0;
}
