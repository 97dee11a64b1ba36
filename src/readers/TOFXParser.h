#pragma once

#include "model/Callbacks.h"
#include "readers/TStatementLines.h"

#include <QStringView>

// Reads statements of the OFX family (OFX, QFX, QBO, OFC) in SGML and XML form: bank,
// credit-card and investment statements, several per file. Tags it does not know are skipped.
class TOFXParser
{
public:
    TOFXParser() = delete;

    // Creates one account per statement (and per card sub-account) and hands every kept
    // transaction to viewCallback once the whole text is read; returns how many were kept.
    // loadCallback may stop the reading by returning false. Bad input gives fewer
    // transactions, never an error.
    static int ParseStrings(
        const TStatementLines &lines, const TLoadCallback &loadCallback, const TImportItemCallback &viewCallback);
    // Hands each transaction to `handOver` as soon as it is read, in its account as it stands
    // then, without the memo enhanced or the security's names filled in; the callee may free
    // it at once. For counting what a large file holds without holding it as transactions.
    static void ReadEach(const TStatementLines &lines, const TImportItemCallback &handOver);

    // "YYYYMMDDHHMMSS.XXX[offset:TZ]" as a day number with time of day, taken as written
    // (the offset is ignored); 0 when the text is not a valid date.
    static double OFXStrToDate(QStringView text);
};
