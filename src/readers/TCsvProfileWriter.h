#pragma once

#include "readers/TCsvProfile.h"

#include <QString>

// The .csvmap text of a profile, writing only the keys whose value differs from the default,
// so that TCsvProfileParser reads back the same profile.
class TCsvProfileWriter
{
public:
    TCsvProfileWriter() = delete;

    static QString Text(const TCsvProfile &profile);
};
