/*
 * Reads and writes the output settings under fixed storage keys, and keeps the OFX institution
 * entries. Read starts from a fresh TOutputSettings's defaults and takes each stored value,
 * checking choices against known lists and ranges. Write stores the same keys, except the payee
 * mapping, which Read loads but Write leaves out. Institutions are stored as tab-joined lines and
 * parsed back, dropping any line whose fields Problem() objects to.
 */
#include "workspace/TOutputSettings.h"

#include "settings/TStorage.h"
#include "writers/TQIFTargets.h"

#include <algorithm>

namespace {

std::uint8_t targetNamed(const QString &name)
{
    // Targets are stored by display text and found again by their position in the list. An unknown
    // or empty text selects target 0.
    const qsizetype index = TQIFTargets::DisplayTexts().indexOf(name);
    return index < 0 ? 0 : std::uint8_t(index);
}

constexpr QChar InstitutionSeparator = u'\t';

QString versionName(TOFXVersion version)
{
    // Every version other than Xml220 is stored as "1.0.2". Read looks only for "2.2", so any
    // other stored text keeps the default.
    return version == TOFXVersion::Xml220 ? QStringLiteral("2.2") : QStringLiteral("1.0.2");
}

// "account ID, INTU.BID, ORG, FID" separated by tabs, which none of them holds.
QStringList institutionLines(const std::vector<TOFXInstitution> &institutions)
{
    QStringList lines;
    for (const TOFXInstitution &institution : institutions) {
        // Each entry becomes one line of four fields in a fixed order, which institutionsOf reads
        // back by position.
        lines << QStringList { institution.AccountId, institution.IntuBid, institution.Org, institution.Fid }.join(
            InstitutionSeparator);
    }
    return lines;
}

// Entries that cannot be written, as a hand-edited file may hold them, are left out.
std::vector<TOFXInstitution> institutionsOf(const QStringList &lines)
{
    std::vector<TOFXInstitution> institutions;
    for (const QString &line : lines) {
        QStringList fields = line.split(InstitutionSeparator);
        // resize pads a short line with empty fields and drops any past the fourth. So
        // "id<tab>bid" reaches Problem() with empty ORG and FID.
        fields.resize(4);
        const TOFXInstitution institution { fields[0], fields[1], fields[2], fields[3] };
        if (institution.Problem() == TOFXInstitution::TProblem::None)
            institutions.push_back(institution);
    }
    return institutions;
}

} // namespace

const TOFXInstitution *TOutputSettings::InstitutionFor(const QString &accountId) const
{
    // SetInstitution keeps at most one entry per account ID, so the first match is the only one.
    const auto found = std::find_if(Institutions.begin(), Institutions.end(),
        [&accountId](const TOFXInstitution &institution) { return institution.AccountId == accountId; });
    return found == Institutions.end() ? nullptr : &*found;
}

TOFXInstitution::TProblem TOutputSettings::SetInstitution(const TOFXInstitution &institution)
{
    // Fields are trimmed before they are checked and stored, so " 123 " and "123" name the same
    // account.
    TOFXInstitution cleaned { institution.AccountId.trimmed(), institution.IntuBid.trimmed(), institution.Org.trimmed(),
        institution.Fid.trimmed() };
    const TOFXInstitution::TProblem problem = cleaned.Problem();
    if (problem != TOFXInstitution::TProblem::None)
        return problem;
    // Removing the old entry and appending the new one moves a replaced account to the end of the
    // list.
    std::erase_if(
        Institutions, [&cleaned](const TOFXInstitution &kept) { return kept.AccountId == cleaned.AccountId; });
    Institutions.push_back(std::move(cleaned));
    // Here problem is always None.
    return problem;
}

TOutputSettings TOutputSettings::Read(const TStorage &storage)
{
    TOutputSettings settings;
    TQIFOutputOptions &options = settings.Options;
    // The list is read only when a value is stored; without one, the default formats stay.
    if (storage.ValueStored(QStringLiteral("DateFormatList")))
        storage.ReadStringList(QStringLiteral("DateFormatList"), settings.DateFormatList);
    settings.DateFormat = storage.ReadString(QStringLiteral("DateFormat"), settings.DateFormat);
    options.Target = targetNamed(storage.ReadString(QStringLiteral("FileTarget")));
    options.DefaultAccountLabel = storage.ReadString(QStringLiteral("DefaultAccountName"), options.DefaultAccountLabel);
    options.DefaultAccountType = storage.ReadString(QStringLiteral("DefaultAccountType"), options.DefaultAccountType);
    options.AlwaysMarkCleared = storage.ReadBoolean(QStringLiteral("MarkAllCleared"), options.AlwaysMarkCleared);
    const QString encoding = storage.ReadString(QStringLiteral("encoding"));
    // An unknown encoding name falls back to the first one, "Western".
    options.Encoding = Encodings.contains(encoding) ? encoding : Encodings.front();
    // Out-of-range values are pulled into range: a stored 9 becomes 6, a stored -1 becomes 0.
    // Shares allow up to 10 decimals.
    options.AmountDecimals = std::clamp(storage.ReadInteger(QStringLiteral("qifoutputdecimals"), 2), 0, 6);
    options.SharesDecimals = std::clamp(storage.ReadInteger(QStringLiteral("qifoutputsharedecimals"), 6), 0, 10);
    options.DecimalComma = storage.ReadBoolean(QStringLiteral("qifoutputdecimalseparator"), false);
    settings.OpenAfterSave = storage.ReadBoolean(QStringLiteral("OpenAfterSave"), false);
    storage.ReadStringList(QStringLiteral("payeemapping"), settings.PayeeMapping);
    // An unknown or missing format name gives QIF.
    settings.Format
        = TOutputFormats::Named(storage.ReadString(QStringLiteral("OutputFormat"))).value_or(TOutputFormat::Qif);
    if (storage.ReadString(QStringLiteral("OFXVersion")) == versionName(TOFXVersion::Xml220))
        settings.OfxVersion = TOFXVersion::Xml220;
    QStringList institutions;
    storage.ReadStringList(QStringLiteral("OFXInstitutions"), institutions);
    // Entries that fail their check are dropped here, so Institutions holds only writable entries.
    settings.Institutions = institutionsOf(institutions);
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
    // The target's display text is what targetNamed looks up on the next Read.
    storage.WriteString(QStringLiteral("FileTarget"), TQIFTargets::Info(Options.Target).DisplayText);
    storage.WriteString(QStringLiteral("encoding"), Options.Encoding);
    storage.WriteInteger(QStringLiteral("qifoutputdecimals"), Options.AmountDecimals);
    storage.WriteInteger(QStringLiteral("qifoutputsharedecimals"), Options.SharesDecimals);
    storage.WriteBoolean(QStringLiteral("qifoutputdecimalseparator"), Options.DecimalComma);
    storage.WriteString(QStringLiteral("OutputFormat"), TOutputFormats::Name(Format));
    storage.WriteString(QStringLiteral("OFXVersion"), versionName(OfxVersion));
    storage.WriteStringList(QStringLiteral("OFXInstitutions"), institutionLines(Institutions));
}
