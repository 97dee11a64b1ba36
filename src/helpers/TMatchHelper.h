#pragma once

#include <QString>

// Keyword matching that forgives the punctuation, currency signs and spacing with which banks
// print descriptions.
class TMatchHelper
{
public:
    TMatchHelper() = delete;

    // `matchesAsString` is a comma-separated keyword list, each keyword optionally in double
    // quotes. Modes: exact (hasToBeExact), starts-with (hastoStartWith), otherwise contains.
    static bool Match(const QString &s, const QString &matchesAsString, bool hasToBeExact, bool hastoStartWith,
        const QString &extraValue = QString());
};
