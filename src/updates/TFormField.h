#pragma once

#include <QString>

// One text field of a form upload.
struct TFormField
{
    QString Name;
    QString Value;
};
