#include "servername.h"

#include <QTextCodec>

namespace {
// QString::fromUtf8 drops a leading byte-order mark, and with it a byte of the name: the codec
// is asked to keep it.
QString utf8Reading(const QByteArray &bytes, bool *valid)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    *valid = state.invalidChars == 0 && state.remainingChars == 0;
    return text;
}
} // namespace

QString ServerName::read(const QByteArray &bytes)
{
    bool valid = false;
    const QString text = utf8Reading(bytes, &valid);
    return valid ? text : QString::fromLatin1(bytes);
}

bool ServerName::isUtf8(const QByteArray &bytes)
{
    bool valid = false;
    utf8Reading(bytes, &valid);
    return valid;
}
