#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class TParsedTransaction;

// Transactions loaded more than once: the same bank transaction ID (the OFX FITID) in the same
// account, as overlapping downloads, or one file loaded twice, bring them. Transactions
// without an ID are never repeats.
class TRepeatedReferences
{
public:
    enum TMark : std::uint8_t
    {
        NotRepeated,
        FirstOccurrence,
        Repeat
    };

    // One ID seen more than once, with the reading positions (from 0) of its transactions.
    struct TGroup
    {
        QString Account;
        QString Reference;
        std::vector<qsizetype> Positions;
    };

    // `transactions` in reading order; the first of a repeated ID is its first occurrence.
    void Find(const std::vector<TParsedTransaction *> &transactions);

    TMark MarkAt(qsizetype readingPosition) const;
    // The reading position of the first occurrence a repeat repeats; -1 for any other position.
    qsizetype FirstOccurrenceOf(qsizetype readingPosition) const { return FFirstOfRepeat.value(readingPosition, -1); }
    // The transactions after the first occurrence of their ID.
    qsizetype RepeatCount() const { return FRepeatCount; }
    std::vector<TGroup> Groups(const std::vector<TParsedTransaction *> &transactions) const;

    // How an account is named to the user: its name and, when it has one, its number.
    static QString AccountText(const TParsedTransaction &transaction);

private:
    std::vector<TMark> FMarks;
    // Kept for the repeats alone: they are few beside the rows.
    QHash<qsizetype, qsizetype> FFirstOfRepeat;
    qsizetype FRepeatCount = 0;
};
