/*
 * Judges whether an institution block can be written, checking the account ID before the bank ID.
 */
#include "writers/TOFXOutputOptions.h"

#include <algorithm>

TOFXInstitution::TProblem TOFXInstitution::Problem() const
{
    if (AccountId.trimmed().isEmpty())
        return TProblem::EmptyAccountId;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // An empty IntuBid passes, since all_of holds over no characters.
    if (!std::all_of(IntuBid.cbegin(), IntuBid.cend(), isDigit))
        return TProblem::BidNotNumber;
    return TProblem::None;
}
