#pragma once

#include "readers/TOFXTagTable.h"

#include <QString>
#include <QStringView>

// Registers the securities of a <SECLIST> in the security registry as their <SECINFO> blocks
// end, wherever the list stands in the file.
class TOFXSecurityListReader
{
public:
    void Handle(TOFXTag tag, QStringView value);

private:
    void clearTexts();
    void registerWhenComplete();

    bool FListOpen = false;
    bool FComplete = false;
    QString FUniqueId;
    QString FUniqueIdType;
    QString FName;
    QString FTicker;
};
