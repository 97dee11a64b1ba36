#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <unordered_set>

// Texts that many records repeat word for word (a day's date, a transaction type), kept once:
// each is handed out as a copy that shares one buffer, so a million records do not hold a
// million equal strings. At most `capacity` distinct texts are kept; past that, a new text is
// handed out as a copy of its own.
class TSharedTexts
{
public:
    explicit TSharedTexts(std::size_t capacity)
        : FCapacity(capacity)
    {
    }

    QString Shared(QStringView text);

private:
    struct THash
    {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const { return qHash(text); }
    };
    struct TEqual
    {
        using is_transparent = void;
        bool operator()(QStringView first, QStringView second) const { return first == second; }
    };

    std::size_t FCapacity;
    std::unordered_set<QString, THash, TEqual> FTexts;
};
