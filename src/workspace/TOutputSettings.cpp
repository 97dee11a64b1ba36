#include "workspace/TOutputSettings.h"

#include "settings/TStorage.h"
#include "writers/TQIFTargets.h"

#include <algorithm>

namespace {

std::uint8_t targetNamed(const QString &name)
{
    const qsizetype index = TQIFTargets::DisplayTexts().indexOf(name);
    return index < 0 ? 0 : std::uint8_t(index);
}

} // namespace

TOutputSettings TOutputSettings::Read(const TStorage &storage)
{
    TOutputSettings settings;
    TQIFOutputOptions &options = settings.Options;
    if (storage.ValueStored(QStringLiteral("DateFormatList")))
        storage.ReadStringList(QStringLiteral("DateFormatList"), settings.DateFormatList);
    settings.DateFormat = storage.ReadString(QStringLiteral("DateFormat"), settings.DateFormat);
    options.Target = targetNamed(storage.ReadString(QStringLiteral("FileTarget")));
    options.DefaultAccountLabel = storage.ReadString(QStringLiteral("DefaultAccountName"), options.DefaultAccountLabel);
    options.DefaultAccountType = storage.ReadString(QStringLiteral("DefaultAccountType"), options.DefaultAccountType);
    options.AlwaysMarkCleared = storage.ReadBoolean(QStringLiteral("MarkAllCleared"), options.AlwaysMarkCleared);
    const QString encoding = storage.ReadString(QStringLiteral("encoding"));
    options.Encoding = Encodings.contains(encoding) ? encoding : Encodings.front();
    options.AmountDecimals = std::clamp(storage.ReadInteger(QStringLiteral("qifoutputdecimals"), 2), 0, 6);
    options.SharesDecimals = std::clamp(storage.ReadInteger(QStringLiteral("qifoutputsharedecimals"), 6), 0, 10);
    options.DecimalComma = storage.ReadBoolean(QStringLiteral("qifoutputdecimalseparator"), false);
    settings.OpenAfterSave = storage.ReadBoolean(QStringLiteral("OpenAfterSave"), false);
    storage.ReadStringList(QStringLiteral("payeemapping"), settings.PayeeMapping);
    return settings;
}

void TOutputSettings::Write(TStorage &storage) const
{
    storage.WriteBoolean(QStringLiteral("OpenAfterSave"), OpenAfterSave);
    storage.WriteString(QStringLiteral("DefaultAccountName"), Options.DefaultAccountLabel);
    storage.WriteString(QStringLiteral("DefaultAccountType"), Options.DefaultAccountType);
    storage.WriteStringList(QStringLiteral("DateFormatList"), DateFormatList);
    storage.WriteString(QStringLiteral("DateFormat"), DateFormat);
    storage.WriteBoolean(QStringLiteral("MarkAllCleared"), Options.AlwaysMarkCleared);
    storage.WriteString(QStringLiteral("FileTarget"), TQIFTargets::Info(Options.Target).DisplayText);
    storage.WriteString(QStringLiteral("encoding"), Options.Encoding);
    storage.WriteInteger(QStringLiteral("qifoutputdecimals"), Options.AmountDecimals);
    storage.WriteInteger(QStringLiteral("qifoutputsharedecimals"), Options.SharesDecimals);
    storage.WriteBoolean(QStringLiteral("qifoutputdecimalseparator"), Options.DecimalComma);
}
