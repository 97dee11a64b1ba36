#include "localisation/TLanguageLine.h"

namespace {

// Blanks and control characters, as language files written by hand carry them (tabs, stray
// carriage returns); other Unicode spaces belong to the text.
bool IsBlankOrControl(QChar c) { return c.unicode() <= u' '; }

QStringView TrimBlanksAndControls(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

} // namespace

TLanguageLine TLanguageLine::Parse(QStringView line)
{
    const qsizetype separator = line.indexOf(u'=');
    if (separator < 0)
        return {};

    bool isNumber = false;
    const int number = TrimBlanksAndControls(line.left(separator)).toInt(&isNumber, 10);
    TLanguageLine result;
    result.Key = isNumber ? static_cast<quint16>(static_cast<quint32>(number) & 0xFFFFu) : 0;
    result.Value = TrimBlanksAndControls(line.mid(separator + 1)).toString();
    return result;
}
