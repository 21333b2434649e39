/*
 * Stores one start-up answer in the board data and tells the caller which request to send next.
 * Each case first reads into local values through StartupAnswers and touches the board only when
 * that succeeds, so a bad answer cannot leave a mix of old and new fields. The sequence lives in
 * the next values, not in the request numbers. No state is kept between calls, so the caller has
 * to pass the request number that the reply belongs to. The board's list fields are written
 * through, so they must point to existing lists.
 */
#include "startupchain.h"

#include "boarddata.h"
#include "configstate.h"
#include "dialoguelog.h"
#include "startupanswers.h"

namespace {
void trace(const QString &text)
{
    qCDebug(lcDialogue).noquote() << text;
}

// Used for repeats too, so read being true does not prove that the board changed; a repeat shows
// as next equal to the request just answered.
StartupChain::Step readAnd(int next)
{
    StartupChain::Step step;
    step.read = true;
    step.next = next;
    return step;
}

// A default Step has read false and next 0, so the caller must look at read before it uses next.
const StartupChain::Step torn;
} // namespace

StartupChain::Step StartupChain::apply(int request, const QString &reply, BoardData &board, const ConfigState &config)
{
    switch (request) {
    case 1: {
        trace(QStringLiteral("Bevande Disp ") + reply);
        QList<int> avail;
        // Either failure leads to a repeat of request 1, even a list that proves torn, where the
        // cases without a count test return the torn step.
        if (StartupAnswers::tooShortForCount(reply, 1) || !StartupAnswers::availability(reply, avail))
            return readAnd(1);
        *board.drinkAvail = avail;
        // The disabled keys are computed from the list stored just above; done earlier, they would
        // follow the previous availability.
        trace(QStringLiteral("Creo lista per selezioni dirette Disabili"));
        *board.directDisabled = StartupAnswers::directDisabled(*board.drinkAvail, *config.directPageSelections);
        // Raised after both lists are in place; an answer that has to be repeated leaves the flag
        // as it was.
        board.availReceived = true;
        return readAnd(5);
    }
    case 5: {
        QList<double> list;
        // The length test counts two characters per price and prices() reads four, so a list cut
        // in its second half passes the first test and is caught by the second.
        if (StartupAnswers::tooShortForCount(reply, 5) || !StartupAnswers::prices(reply, list))
            return readAnd(5);
        *board.prices = list;
        board.pricesReceived = true;
        return readAnd(2);
    }
    case 2: {
        StartupAnswers::Answer2 a;
        if (!StartupAnswers::answer2(reply, a))
            return torn;
        *board.cmd2ListA = a.listA;
        *board.cmd2ListB = a.listB;
        board.mug1 = a.mug1;
        board.mug2 = a.mug2;
        // Without the optional block the two selections keep their earlier values, while mug1 and
        // mug2 above are taken from every good answer.
        if (a.hasMugSel) {
            trace(QStringLiteral("Nuovo comando"));
            board.mug1Sel = a.mug1Sel;
            board.mug2Sel = a.mug2Sel;
            trace(QStringLiteral("MUG1 ") + QString::number(board.mug1Sel) + QStringLiteral(" MUG2 ")
                  + QString::number(board.mug2Sel));
        }
        return readAnd(6);
    }
    case 6: {
        QList<double> a, b;
        if (!StartupAnswers::answer6(reply, a, b))
            return torn;
        *board.cmd6ValuesA = a;
        *board.cmd6ValuesB = b;
        return readAnd(16);
    }
    case 16: {
        QList<double> v;
        if (!StartupAnswers::answer16(reply, v))
            return torn;
        *board.cmd16Values = v;
        return readAnd(9);
    }
    case 9: {
        StartupAnswers::Options o;
        if (!StartupAnswers::answer9(reply, o))
            return torn;
        board.optionA0 = o.optionA0;
        board.optionA1 = o.optionA1;
        board.optionA2 = o.optionA2;
        board.optionA3 = o.optionA3;
        board.optionB0 = o.optionB0;
        board.optionB1 = o.optionB1;
        board.optionB2 = o.optionB2;
        return readAnd(7);
    }
    case 7: {
        QList<int> l;
        if (!StartupAnswers::byteList(reply, l))
            return torn;
        *board.sugarMasks = l;
        return readAnd(8);
    }
    case 8: {
        QList<int> a, b;
        if (!StartupAnswers::answer8(reply, a, b))
            return torn;
        *board.cmd8ListA = a;
        *board.cmd8ListB = b;
        return readAnd(14);
    }
    case 14: {
        QList<int> l;
        // Repeats like 1 and 5, but the length test allows one character less for this request.
        if (StartupAnswers::tooShortForCount(reply, 14) || !StartupAnswers::byteList(reply, l))
            return readAnd(14);
        *board.toppingMasks = l;
        return readAnd(31);
    }
    case 31: {
        StartupAnswers::Answer31 a;
        if (!StartupAnswers::answer31(reply, a))
            return torn;
        // Old firmware is a valid answer, so the chain goes on to 12. The answer's lists are empty
        // in this case; copying them would wipe what the board lists hold, so only the flag
        // changes.
        if (a.oldFirmware) {
            trace(QStringLiteral("FIRMWARE VECCHIO"));
            board.multiToppingFw = false;
        } else {
            *board.cmd31ListA = a.listA;
            *board.cmd31ListB = a.listB;
            *board.cmd31ListC = a.listC;
            *board.cmd31ListD = a.listD;
            *board.cmd31ListE = a.listE;
            *board.cmd31ListF = a.listF;
            board.multiToppingFw = true;
        }
        return readAnd(12);
    }
    case 12: {
        QList<double> a, b;
        if (!StartupAnswers::answer12(reply, a, b))
            return torn;
        *board.cmd12ValuesA = a;
        *board.cmd12ValuesB = b;
        return readAnd(13);
    }
    case 13: {
        QList<double> v;
        if (!StartupAnswers::wordList(reply, v))
            return torn;
        *board.cmd13Values = v;
        return readAnd(15);
    }
    case 15: {
        QList<int> a, b, c, d;
        if (!StartupAnswers::answer15(reply, a, b, c, d))
            return torn;
        *board.bitListA = a;
        *board.bitListB = b;
        *board.bitListC = c;
        *board.bitListD = d;
        return readAnd(11);
    }
    // Request 11, named by the last step, has no case, so an answer to it passed in here comes
    // back as torn with the board untouched.
    default:
        return torn;
    }
}
