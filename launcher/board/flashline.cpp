/*
 * Binds both transfer functions to one serial link, held as a raw pointer: the link must outlive
 * the line.
 */
#include "flashline.h"

#include "serialzelvo.h"

FlashLine FlashLine::of(SerialZelvo *link)
{
    FlashLine line;
    line.write = [link](const QByteArray &bytes, int timeoutMs, int minimum) {
        return link->writeMHX(bytes, timeoutMs, minimum);
    };
    line.read = [link](int timeoutMs) { return link->readMHX(timeoutMs); };
    return line;
}
