#pragma once

#include <QString>

// Why a profile was refused or a row could not be read: where (a file and a 1-based line,
// 0 when the whole file is meant) and the reason, already in the user's language.
struct TCsvProblem
{
    QString File;
    int Line = 0;
    QString Reason;

    bool IsSet() const { return !Reason.isEmpty(); }
    // "<file>, line <n>: <reason>", or "<file>: <reason>" without a line.
    QString Text() const;
};
