#pragma once

#include "updates/TUpdateError.h"

// The archive cannot be read the way it is asked to.
class TZipError : public TUpdateError
{
public:
    using TUpdateError::TUpdateError;
};
