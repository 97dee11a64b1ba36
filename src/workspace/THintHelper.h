#pragma once

#include <QString>

// The help panel's texts: a control's name picks a topic by the keywords it contains ("Target"
// in cbTarget and laTarget1), so a control and its label explain the same thing. Never
// instantiated.
class THintHelper
{
public:
    THintHelper() = delete;

    // The text of the first topic whose keyword the name contains, else the default text; the
    // texts follow the current language. Never empty.
    static QString GetHint(const QString &controlName);
};
