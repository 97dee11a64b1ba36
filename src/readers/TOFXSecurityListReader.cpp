/*
 * Collects the unique id, id type, name and ticker of each security inside a security list and
 * registers it with AddSecurityById once its block ends. Handle takes every tag of the text and
 * checks after each one whether a block has ended.
 */
#include "readers/TOFXSecurityListReader.h"

#include "model/SecurityRegistry.h"

void TOFXSecurityListReader::Handle(TOFXTag tag, QStringView value)
{
    switch (tag) {
    case TOFXTag::SecList:
        FListOpen = true;
        clearTexts();
        break;
    case TOFXTag::SecInfo:
        FComplete = false;
        break;
    case TOFXTag::SecInfoEnd:
        FComplete = true;
        break;
    // Closing the list also counts as the end of a block, so a last block whose end tag is left
    // out still registers.
    case TOFXTag::SecListEnd:
        FListOpen = false;
        FComplete = true;
        break;
    case TOFXTag::UniqueId:
        if (FListOpen)
            FUniqueId = value.toString();
        break;
    case TOFXTag::UniqueIdType:
        if (FListOpen)
            FUniqueIdType = value.toString();
        break;
    case TOFXTag::SecName:
        if (FListOpen)
            FName = value.toString();
        break;
    case TOFXTag::Ticker:
        if (FListOpen)
            FTicker = value.toString();
        break;
    default:
        break;
    }
    registerWhenComplete();
}

void TOFXSecurityListReader::clearTexts()
{
    FUniqueId.clear();
    FUniqueIdType.clear();
    FName.clear();
    FTicker.clear();
}

void TOFXSecurityListReader::registerWhenComplete()
{
    if (!FComplete)
        return;
    if (!FUniqueId.isEmpty())
        AddSecurityById(FUniqueId, FUniqueIdType, FName, FTicker);
    clearTexts();
    FComplete = false;
}
