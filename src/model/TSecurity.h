#pragma once

#include <QString>

// A security named in a statement's security list.
class TSecurity
{
public:
    QString ID; // registry position as decimal text
    QString TypeID; // identifier kind ("CUSIP", "INTERNAL", or the QIF security type)
    QString Name;
    QString Ticker;
};
