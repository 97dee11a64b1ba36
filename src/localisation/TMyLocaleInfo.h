#pragma once

#include <QString>

// One locale as the language lists show it.
struct TMyLocaleInfo
{
    QString Language; // ISO 639 language name, lower case
    QString Country; // ISO 3166 country name, lower case
    QString CountryLanguage; // the language code this entry stands for ("de" or "en-ca")
    QString Caption; // "de - Deutsch" or "en - English ( Canada )"
};
