/*
 * Copies the format one character at a time, and steps over two characters for each "%%" and for
 * each placeholder it fills.
 */
#include "localisation/FillPlaceholders.h"

QString FillPlaceholders(QStringView format, const QStringList &values)
{
    QString result;
    result.reserve(format.size());
    qsizetype nextValue = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == u'%' && next == u'%') {
            result += u'%';
            ++i;
        } else if (c == u'%' && (next == u's' || next == u'd') && nextValue < values.size()) {
            result += values[nextValue++];
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}
