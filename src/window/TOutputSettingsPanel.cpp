/*
 * Lays out the output settings in one column and moves them between the controls and a
 * TOutputSettings value: ShowSettings fills the controls and Settings reads them back. Offered
 * values are kept as item data while the items show captions in the current language, so a choice
 * reads as the same value in any language and Retranslate can swap the captions without losing it.
 * Changing the format enables only the controls that format uses. The OFX institutions are held in
 * the panel and changed only through CommitInstitution.
 */
#include "window/TOutputSettingsPanel.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/DesktopServices.h"
#include "writers/TQIFDatePattern.h"
#include "writers/TQIFTargets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {

using T = TTranslatableTexts;

// Chosen by cbTargetChange for any Quicken target.
const QString QuickenDatePattern = QStringLiteral("MM/DD'YYYY");
const QStringList FormatNames { QStringLiteral("QIF"), QStringLiteral("OFX"), QStringLiteral("QFX"),
    QStringLiteral("QBO") };
const QStringList OfxVersionNames { QStringLiteral("1.0.2 (SGML)"), QStringLiteral("2.2 (XML)") };

template <typename TWidget> TWidget *named(TWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// The offered values whose captions follow the language; the value is the English caption.
constexpr std::array TranslatedValues { TextIds::AccountTypeBank, TextIds::AccountTypeCash,
    TextIds::AccountTypeCreditCard, TextIds::AccountTypeInvestment, TextIds::EncodingWestern, TextIds::EncodingJapanese,
    TextIds::EncodingHebrew, TextIds::TargetQuicken2018PC, TextIds::TargetQuicken2017PC, TextIds::TargetQuicken2015PC,
    TextIds::TargetQuicken2014, TextIds::TargetMoneyOrOther, TextIds::TargetQuicken2007Mac,
    TextIds::TargetOldMoneyNonUs, TextIds::TargetQuickenFrench2015, TextIds::TargetQuickenFrenchBefore2015 };

// The caption of an offered value in the current language; names alone (YNAB) stay as they are.
QString captionOf(const QString &value)
{
    // Compares against the built-in English text, because an item's data is that English value; a
    // value with no id falls through unchanged.
    for (const TTextId &id : TranslatedValues) {
        if (T::BuiltInText(id) == value)
            return T::Text(id);
    }
    return value;
}

// Each item shows its value's caption and keeps the value itself as its data.
QComboBox *choice(const char *name, const QStringList &values, bool freeText)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(freeText);
    for (const QString &value : values)
        box->addItem(captionOf(value), value);
    // Typed text is the value; it must not be added to the list behind the user's back.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The value of the chosen item, or the text typed into an editable box.
QString valueOf(const QComboBox &box)
{
    // Matches the shown text exactly against the item captions. Example: an account type box
    // showing the caption of its Bank item gives that item's data, "Bank"; a typed "Asset" matches
    // no caption and is returned as typed.
    const int index = box.findText(box.currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return index >= 0 ? box.itemData(index).toString() : box.currentText();
}

// Chooses the item of the value; an editable box shows any other value as typed text.
void showValue(QComboBox &box, const QString &value)
{
    // Looks the value up among the item data, not the captions, so it works in any language; a
    // value missing from a fixed box leaves the choice as it was.
    const int index = box.findData(value);
    if (index >= 0)
        box.setCurrentIndex(index);
    else if (box.isEditable())
        box.setCurrentText(value);
}

void retranslateItems(QComboBox &box)
{
    // Read before the captions change, because valueOf finds the value by looking up the shown
    // caption.
    const QString value = valueOf(box);
    for (int i = 0; i < box.count(); ++i)
        box.setItemText(i, captionOf(box.itemData(i).toString()));
    showValue(box, value);
}

QSpinBox *wholeNumber(const char *name, int maximum)
{
    auto *box = named(new QSpinBox, name);
    box->setRange(0, maximum);
    return box;
}

// A caption above its control, tied to it for keyboard and screen-reader users.
QLabel *addLabelled(QBoxLayout *column, const char *labelName, const QString &caption, QWidget *control)
{
    auto *label = named(new QLabel(caption), labelName);
    // The buddy lets the label's shortcut move the focus to the control.
    label->setBuddy(control);
    column->addWidget(label);
    column->addWidget(control);
    return label;
}

// A remark under a control, shown only when it applies.
QLabel *note(const char *name)
{
    auto *label = named(new QLabel, name);
    label->setWordWrap(true);
    label->hide();
    return label;
}

QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TOutputSettingsPanel::TOutputSettingsPanel(QWidget *parent)
    : QWidget(parent)
    , FFormat(choice("cbOutputFormat", FormatNames, false))
    , FOfxVersion(choice("cbOFXVersion", OfxVersionNames, false))
    , FTarget(choice("cbTarget", TQIFTargets::DisplayTexts(), false))
    , FAccountType(choice("cbQIFAccountType",
          { QStringLiteral("Bank"), QStringLiteral("Cash"), QStringLiteral("CCard"), QStringLiteral("Invst") }, true))
    , FAccountName(named(new QLineEdit(QStringLiteral("Checking")), "edQIFAccountName"))
    , FMarkAllCleared(named(new QCheckBox, "ckMarkAllCleared"))
    , FEncoding(choice("cbEncoding", TOutputSettings::Encodings, false))
    , FDot(named(new QRadioButton(QStringLiteral("Dot")), "rbQIFOutDot"))
    , FComma(named(new QRadioButton(QStringLiteral("Comma")), "rbQIFOutComma"))
    , FAmountDecimals(wholeNumber("edQIFDecimalAmounts", 6))
    , FShareDecimals(wholeNumber("edQIFDecimalShares", 10))
    , FDateFormat(choice("edQIFDateFormat", TOutputSettings::DefaultDateFormats, true))
    , FOpenAfterSave(named(new QCheckBox(QStringLiteral("Open After Save")), "ckOpenAfterSave"))
    , FInstitution(named(new QGroupBox, "grInstitution"))
    , FInstitutionAccount(named(new QLineEdit, "edInstitutionAccount"))
    , FIntuBid(named(new QLineEdit, "edIntuBid"))
    , FOrg(named(new QLineEdit, "edInstitutionOrg"))
    , FFid(named(new QLineEdit, "edInstitutionFid"))
    , FTypesFromStatements(note("laQIFAccountTypeFromStatements"))
    , FNamesFromStatements(note("laQIFAccountNameFromStatements"))
    , FAcceptedDateFormat(FDateFormat->currentText())
{
    // At least 12 characters wide, so that long target captions do not force the panel wider, with
    // up to 10 items in the open list.
    FTarget->setMaxVisibleItems(10);
    FTarget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FTarget->setMinimumContentsLength(12);
    FMarkAllCleared->setChecked(true);
    FOpenAfterSave->setChecked(true);
    FDot->setChecked(true);
    FAmountDecimals->setValue(2);
    FShareDecimals->setValue(6);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Captions left empty here are paired with a text id in FCaptions and filled in by
    // Retranslate; captions given as literals stay as written.
    FCaptions.push_back({ addLabelled(column, "laOutputFormat", QString(), FFormat), TextIds::CaptionOutputFormat });
    addLabelled(column, "laTarget1", QStringLiteral("Target:"), FTarget);
    addLabelled(column, "laQIFAccountType", QStringLiteral("Account Type:"), FAccountType);
    column->addWidget(FTypesFromStatements);
    FCaptions.push_back(
        { addLabelled(column, "laQIFAccountName", QString(), FAccountName), TextIds::CaptionAccountName });
    column->addWidget(FNamesFromStatements);
    column->addWidget(FMarkAllCleared);
    FCaptions.push_back({ addLabelled(column, "laEncoding", QString(), FEncoding), TextIds::CaptionEncoding });

    auto *decimals = named(new QGroupBox(QStringLiteral("Decimals")), "grQIFOutDecimals");
    auto *decimalsGrid = new QGridLayout(decimals);
    decimalsGrid->addWidget(FDot, 0, 0);
    decimalsGrid->addWidget(FComma, 0, 1);
    const auto addNumber = [decimalsGrid](int row, const char *labelName, const QString &caption, QSpinBox *box) {
        auto *label = named(new QLabel(caption), labelName);
        label->setBuddy(box);
        decimalsGrid->addWidget(label, row, 0);
        decimalsGrid->addWidget(box, row, 1);
    };
    addNumber(1, "laQIFAmountFormat", QStringLiteral("Amounts:"), FAmountDecimals);
    addNumber(2, "laQIFSharesFormat", QStringLiteral("Shares:"), FShareDecimals);
    column->addWidget(decimals);

    FCaptions.push_back({ addLabelled(column, "laQIFDateFormat", QString(), FDateFormat), TextIds::CaptionDateFormat });
    FCaptions.push_back({ addLabelled(column, "laOFXVersion", QString(), FOfxVersion), TextIds::CaptionOfxVersion });

    // The value of a real download from the user's bank, as the README tells where to find it.
    auto *institutionGrid = new QGridLayout(FInstitution);
    const auto addField = [institutionGrid](int row, const char *labelName, const QString &caption, QLineEdit *box) {
        auto *label = named(new QLabel(caption), labelName);
        label->setBuddy(box);
        institutionGrid->addWidget(label, row, 0);
        institutionGrid->addWidget(box, row, 1);
        return label;
    };
    FCaptions.push_back(
        { addField(0, "laInstitutionAccount", QString(), FInstitutionAccount), TextIds::CaptionInstitutionAccount });
    addField(1, "laIntuBid", QStringLiteral("INTU.BID:"), FIntuBid);
    addField(2, "laInstitutionOrg", QStringLiteral("ORG:"), FOrg);
    addField(3, "laInstitutionFid", QStringLiteral("FID:"), FFid);
    column->addWidget(FInstitution);
    column->addWidget(FOpenAfterSave);
    column->addStretch();

    FCaptions.push_back({ FMarkAllCleared, TextIds::CaptionMarkAllCleared });
    FCaptions.push_back({ FInstitution, TextIds::CaptionInstitution });
    // The controls only QIF output uses; cbFormatChange switches them off for the OFX family.
    FQifOnly = { FTarget, FMarkAllCleared, FEncoding, decimals, FDateFormat };
    // activated fires only on a user's choice, not when ShowSettings sets the index, so loading
    // settings never overwrites the stored date pattern.
    connect(FTarget, &QComboBox::activated, this, &TOutputSettingsPanel::cbTargetChange);
    connect(FFormat, &QComboBox::currentIndexChanged, this, &TOutputSettingsPanel::cbFormatChange);
    // Sets the enabled states for the initial format, for which no change signal comes.
    cbFormatChange();
    // The pattern is checked when editing ends, on Enter or on leaving the box, not on each
    // keystroke.
    connect(FDateFormat->lineEdit(), &QLineEdit::editingFinished, this, &TOutputSettingsPanel::edQIFDateFormatExit);
    Retranslate();
}

void TOutputSettingsPanel::ShowSettings(const TOutputSettings &settings)
{
    const TQIFOutputOptions &options = settings.Options;
    FDateFormat->clear();
    // These items are added without data, so the date pattern is always read as text, never
    // through valueOf.
    FDateFormat->addItems(settings.DateFormatList);
    // An editable box shows the saved pattern even when it is not in the list.
    FDateFormat->setCurrentText(settings.DateFormat);
    FAcceptedDateFormat = settings.DateFormat;
    // A stored target beyond the list falls back to the first target.
    FTarget->setCurrentIndex(options.Target < FTarget->count() ? options.Target : 0);
    FAccountName->setText(options.DefaultAccountLabel);
    showValue(*FAccountType, options.DefaultAccountType);
    FMarkAllCleared->setChecked(options.AlwaysMarkCleared);
    // An encoding not offered gives -1 from findData, which max turns into the first item.
    FEncoding->setCurrentIndex(std::max(0, FEncoding->findData(options.Encoding)));
    FAmountDecimals->setValue(options.AmountDecimals);
    FShareDecimals->setValue(options.SharesDecimals);
    (options.DecimalComma ? FComma : FDot)->setChecked(true);
    FOpenAfterSave->setChecked(settings.OpenAfterSave);
    FOfxVersion->setCurrentIndex(settings.OfxVersion == TOFXVersion::Xml220 ? 1 : 0);
    FInstitutions = settings.Institutions;
    // An unknown format name chooses the first format.
    FFormat->setCurrentIndex(std::max(0, FFormat->findText(TOutputFormats::Name(settings.Format))));
    // Brings the enabled states in line with the shown format whether or not the index changed.
    cbFormatChange();
}

TOutputSettings TOutputSettingsPanel::Settings() const
{
    TOutputSettings settings;
    TQIFOutputOptions &options = settings.Options;
    options.Target = std::uint8_t(std::max(0, FTarget->currentIndex()));
    options.DefaultAccountType = valueOf(*FAccountType);
    options.DefaultAccountLabel = FAccountName->text();
    options.AlwaysMarkCleared = FMarkAllCleared->isChecked();
    options.Encoding = valueOf(*FEncoding);
    options.DecimalComma = FComma->isChecked();
    options.AmountDecimals = FAmountDecimals->value();
    options.SharesDecimals = FShareDecimals->value();
    settings.DateFormat = FDateFormat->currentText();
    // Keeps the list as the box holds it, so ShowSettings can offer the same patterns again.
    settings.DateFormatList = itemsOf(*FDateFormat);
    settings.OpenAfterSave = FOpenAfterSave->isChecked();
    settings.Format = Format();
    // Index 1 is the XML entry in OfxVersionNames; anything else is SGML.
    settings.OfxVersion = FOfxVersion->currentIndex() == 1 ? TOFXVersion::Xml220 : TOFXVersion::Sgml102;
    settings.Institutions = FInstitutions;
    return settings;
}

TOutputFormat TOutputSettingsPanel::Format() const
{
    // A format name that TOutputFormats does not know reads as QIF.
    return TOutputFormats::Named(FFormat->currentText()).value_or(TOutputFormat::Qif);
}

void TOutputSettingsPanel::ShowInstitutionFor(const QString &accountId)
{
    // The boxes are filled only while all four are empty, so anything already in them is kept.
    for (const QLineEdit *box : { FInstitutionAccount, FIntuBid, FOrg, FFid }) {
        if (!box->text().isEmpty())
            return;
    }
    // A settings value built only to look the account up in the panel's own list of institutions.
    TOutputSettings stored;
    stored.Institutions = FInstitutions;
    const TOFXInstitution *institution = stored.InstitutionFor(accountId);
    // The account box is filled even when no institution is known for it, leaving the other three
    // empty.
    FInstitutionAccount->setText(accountId);
    if (!institution)
        return;
    FIntuBid->setText(institution->IntuBid);
    FOrg->setText(institution->Org);
    FFid->setText(institution->Fid);
}

TOFXInstitution::TProblem TOutputSettingsPanel::CommitInstitution()
{
    const TOFXInstitution typed { FInstitutionAccount->text(), FIntuBid->text(), FOrg->text(), FFid->text() };
    // Blank or whitespace-only INTU.BID, ORG and FID mean there is nothing to store, whatever the
    // account box holds.
    if (typed.IntuBid.trimmed().isEmpty() && typed.Org.trimmed().isEmpty() && typed.Fid.trimmed().isEmpty())
        return TOFXInstitution::TProblem::None;
    TOutputSettings settings;
    settings.Institutions = FInstitutions;
    // The change is tried on a copy; the panel's list takes it only when SetInstitution reports no
    // problem, so a rejected entry leaves the list as it was.
    const TOFXInstitution::TProblem problem = settings.SetInstitution(typed);
    if (problem == TOFXInstitution::TProblem::None)
        FInstitutions = std::move(settings.Institutions);
    return problem;
}

void TOutputSettingsPanel::cbFormatChange()
{
    const TOutputFormat format = Format();
    for (QWidget *control : std::as_const(FQifOnly))
        control->setEnabled(!TOutputFormats::IsOfxFamily(format));
    FOfxVersion->setEnabled(format == TOutputFormat::Ofx);
    // Institution details are asked for only for QFX and QBO.
    FInstitution->setEnabled(format == TOutputFormat::Qfx || format == TOutputFormat::Qbo);
}

void TOutputSettingsPanel::cbTargetChange()
{
    // The check uses the item's English value, not its caption, so it works in any language; any
    // target whose value holds "quicken" in any case sets the Quicken pattern.
    if (valueOf(*FTarget).toUpper().contains(QStringLiteral("QUICKEN"))) {
        FDateFormat->setCurrentText(QuickenDatePattern);
        // Accepted at once, so that a later check of the date box restores this pattern rather
        // than an older one.
        FAcceptedDateFormat = QuickenDatePattern;
    }
}

void TOutputSettingsPanel::edQIFDateFormatExit()
{
    const QString typed = FDateFormat->currentText();
    // A pattern is kept only when it names a day, a month and a year.
    if (TQIFDatePattern(typed).NamesDayMonthAndYear()) {
        FAcceptedDateFormat = typed;
        return;
    }
    // Restores the last accepted pattern before warning; the message names what was typed.
    FDateFormat->setCurrentText(FAcceptedDateFormat);
    ShowMessageBox(
        T::Text(TextIds::MessageDatePatternNotADate).arg(typed), { TMessageIcon::Warning, TMessageButtons::Ok });
}

void TOutputSettingsPanel::ShowStatementAccounts(bool typesGiven, bool namesGiven)
{
    FTypesFromStatements->setVisible(typesGiven);
    FNamesFromStatements->setVisible(namesGiven);
}

void TOutputSettingsPanel::Retranslate()
{
    for (const auto &[control, text] : FCaptions) {
        // A control is captioned by its kind: labels and buttons through their text, group boxes
        // through their title; a check box counts as a button.
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(T::Text(text));
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(T::Text(text));
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            group->setTitle(T::Text(text));
    }
    for (QComboBox *box : { FTarget, FAccountType, FEncoding })
        retranslateItems(*box);
    FTypesFromStatements->setText(T::Text(TextIds::AccountTypesFromStatements));
    FNamesFromStatements->setText(T::Text(TextIds::AccountNamesFromStatements));
}
