#pragma once

#include "readers/TCsvProblem.h"
#include "readers/TCsvProfile.h"

#include <QString>

// Reads the text of a .csvmap profile: INI sections and "key = value" lines, comments on their
// own lines starting with "#" (";" is a common delimiter, so it never starts a comment), names
// of sections and keys in any letter case. Anything it does not know is refused with the file
// and line, so that a misspelt key never silently keeps its default.
class TCsvProfileParser
{
public:
    TCsvProfileParser() = delete;

    // False, with `problem` set, when the text is not a valid profile. `fileName` names the
    // profile in messages and gives the default name.
    static bool Parse(const QString &text, const QString &fileName, TCsvProfile &profile, TCsvProblem &problem);
    // The same for a file read as UTF-8.
    static bool ParseFile(const QString &fileName, TCsvProfile &profile, TCsvProblem &problem);
};
