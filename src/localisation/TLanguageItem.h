#pragma once

#include <QString>

// What one entry of the translation editor's language boxes stands for. The box keeps it as
// the entry's data, so refilling the box or destroying the window frees it.
class TLanguageItem
{
public:
    TLanguageItem() = default;
    explicit TLanguageItem(const QString &language)
        : Language(language)
    {
    }

    // A language code ("de", "en-ca").
    QString Language;
};
