#pragma once

// The pieces of locale information the translator asks for.
enum class TLocaleInfoKind
{
    IsoLanguageName,
    IsoCountryName,
    NativeLanguageName,
    NativeCountryName,
};
