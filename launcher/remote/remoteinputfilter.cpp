/*
 * Compares a field's text with the last accepted one and reports what to store or write back.
 */
#include "remoteinputfilter.h"

#include "remotesettings.h"

RemoteInputFilter::Result RemoteInputFilter::apply(const QString &fieldText, const QString &lastAccepted)
{
    Result r;
    if (fieldText == lastAccepted) {
        r.text = lastAccepted;
        return r;
    }
    r.unchanged = false;
    r.text = fieldText;
    if (fieldText.isEmpty())
        return r;
    const QChar last = fieldText.back();
    if (RemoteSettings::isAllowedCharacter(last))
        return r;
    QString cleaned = fieldText;
    // Removes every copy: "a#b#" becomes "ab", not "a#b".
    cleaned.remove(last);
    r.rewrite = true;
    r.text = cleaned;
    return r;
}
