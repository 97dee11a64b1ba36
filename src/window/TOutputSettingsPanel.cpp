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

namespace {

const QString QuickenDatePattern = QStringLiteral("MM/DD'YYYY");
const QStringList FormatNames { QStringLiteral("QIF"), QStringLiteral("OFX"), QStringLiteral("QFX"),
    QStringLiteral("QBO") };
const QStringList OfxVersionNames { QStringLiteral("1.0.2 (SGML)"), QStringLiteral("2.2 (XML)") };

template <typename TWidget> TWidget *named(TWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

QComboBox *choice(const char *name, const QStringList &items, bool freeText)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(freeText);
    box->addItems(items);
    // Typed text is the value; it must not be added to the list behind the user's back.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QSpinBox *wholeNumber(const char *name, int maximum)
{
    auto *box = named(new QSpinBox, name);
    box->setRange(0, maximum);
    return box;
}

// A caption above its control, tied to it for keyboard and screen-reader users.
void addLabelled(QBoxLayout *column, const char *labelName, const QString &caption, QWidget *control)
{
    auto *label = named(new QLabel(caption), labelName);
    label->setBuddy(control);
    column->addWidget(label);
    column->addWidget(control);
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
    , FMarkAllCleared(named(new QCheckBox(QStringLiteral("Mark All Transactions as cleared")), "ckMarkAllCleared"))
    , FEncoding(choice("cbEncoding", TOutputSettings::Encodings, false))
    , FDot(named(new QRadioButton(QStringLiteral("Dot")), "rbQIFOutDot"))
    , FComma(named(new QRadioButton(QStringLiteral("Comma")), "rbQIFOutComma"))
    , FAmountDecimals(wholeNumber("edQIFDecimalAmounts", 6))
    , FShareDecimals(wholeNumber("edQIFDecimalShares", 10))
    , FDateFormat(choice("edQIFDateFormat", TOutputSettings::DefaultDateFormats, true))
    , FOpenAfterSave(named(new QCheckBox(QStringLiteral("Open After Save")), "ckOpenAfterSave"))
    , FInstitution(named(new QGroupBox(QStringLiteral("QFX / QBO institution")), "grInstitution"))
    , FInstitutionAccount(named(new QLineEdit, "edInstitutionAccount"))
    , FIntuBid(named(new QLineEdit, "edIntuBid"))
    , FOrg(named(new QLineEdit, "edInstitutionOrg"))
    , FFid(named(new QLineEdit, "edInstitutionFid"))
    , FTypesFromStatements(note("laQIFAccountTypeFromStatements"))
    , FNamesFromStatements(note("laQIFAccountNameFromStatements"))
    , FAcceptedDateFormat(FDateFormat->currentText())
{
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
    addLabelled(column, "laOutputFormat", QStringLiteral("Format:"), FFormat);
    addLabelled(column, "laTarget1", QStringLiteral("Target:"), FTarget);
    addLabelled(column, "laQIFAccountType", QStringLiteral("Account Type:"), FAccountType);
    column->addWidget(FTypesFromStatements);
    addLabelled(column, "laQIFAccountName", QStringLiteral("Account Name:"), FAccountName);
    column->addWidget(FNamesFromStatements);
    column->addWidget(FMarkAllCleared);
    addLabelled(column, "laEncoding", QStringLiteral("Encoding:"), FEncoding);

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

    addLabelled(column, "laQIFDateFormat", QStringLiteral("Dates:"), FDateFormat);
    addLabelled(column, "laOFXVersion", QStringLiteral("OFX version:"), FOfxVersion);

    // The value of a real download from the user's bank, as the README tells where to find it.
    auto *institutionGrid = new QGridLayout(FInstitution);
    const auto addField = [institutionGrid](int row, const char *labelName, const QString &caption, QLineEdit *box) {
        auto *label = named(new QLabel(caption), labelName);
        label->setBuddy(box);
        institutionGrid->addWidget(label, row, 0);
        institutionGrid->addWidget(box, row, 1);
    };
    addField(0, "laInstitutionAccount", QStringLiteral("Account ID:"), FInstitutionAccount);
    addField(1, "laIntuBid", QStringLiteral("INTU.BID:"), FIntuBid);
    addField(2, "laInstitutionOrg", QStringLiteral("ORG:"), FOrg);
    addField(3, "laInstitutionFid", QStringLiteral("FID:"), FFid);
    column->addWidget(FInstitution);
    column->addWidget(FOpenAfterSave);
    column->addStretch();

    FQifOnly = { FTarget, FMarkAllCleared, FEncoding, decimals, FDateFormat };
    connect(FTarget, &QComboBox::activated, this, &TOutputSettingsPanel::cbTargetChange);
    connect(FFormat, &QComboBox::currentIndexChanged, this, &TOutputSettingsPanel::cbFormatChange);
    cbFormatChange();
    connect(FDateFormat->lineEdit(), &QLineEdit::editingFinished, this, &TOutputSettingsPanel::edQIFDateFormatExit);
    Retranslate();
}

void TOutputSettingsPanel::ShowSettings(const TOutputSettings &settings)
{
    const TQIFOutputOptions &options = settings.Options;
    FDateFormat->clear();
    FDateFormat->addItems(settings.DateFormatList);
    FDateFormat->setCurrentText(settings.DateFormat);
    FAcceptedDateFormat = settings.DateFormat;
    FTarget->setCurrentIndex(options.Target < FTarget->count() ? options.Target : 0);
    FAccountName->setText(options.DefaultAccountLabel);
    FAccountType->setCurrentText(options.DefaultAccountType);
    FMarkAllCleared->setChecked(options.AlwaysMarkCleared);
    FEncoding->setCurrentIndex(std::max(0, FEncoding->findText(options.Encoding)));
    FAmountDecimals->setValue(options.AmountDecimals);
    FShareDecimals->setValue(options.SharesDecimals);
    (options.DecimalComma ? FComma : FDot)->setChecked(true);
    FOpenAfterSave->setChecked(settings.OpenAfterSave);
    FOfxVersion->setCurrentIndex(settings.OfxVersion == TOFXVersion::Xml220 ? 1 : 0);
    FInstitutions = settings.Institutions;
    FFormat->setCurrentIndex(std::max(0, FFormat->findText(TOutputFormats::Name(settings.Format))));
    cbFormatChange();
}

TOutputSettings TOutputSettingsPanel::Settings() const
{
    TOutputSettings settings;
    TQIFOutputOptions &options = settings.Options;
    options.Target = std::uint8_t(std::max(0, FTarget->currentIndex()));
    options.DefaultAccountType = FAccountType->currentText();
    options.DefaultAccountLabel = FAccountName->text();
    options.AlwaysMarkCleared = FMarkAllCleared->isChecked();
    options.Encoding = FEncoding->currentText();
    options.DecimalComma = FComma->isChecked();
    options.AmountDecimals = FAmountDecimals->value();
    options.SharesDecimals = FShareDecimals->value();
    settings.DateFormat = FDateFormat->currentText();
    settings.DateFormatList = itemsOf(*FDateFormat);
    settings.OpenAfterSave = FOpenAfterSave->isChecked();
    settings.Format = Format();
    settings.OfxVersion = FOfxVersion->currentIndex() == 1 ? TOFXVersion::Xml220 : TOFXVersion::Sgml102;
    settings.Institutions = FInstitutions;
    return settings;
}

TOutputFormat TOutputSettingsPanel::Format() const
{
    return TOutputFormats::Named(FFormat->currentText()).value_or(TOutputFormat::Qif);
}

void TOutputSettingsPanel::ShowInstitutionFor(const QString &accountId)
{
    for (const QLineEdit *box : { FInstitutionAccount, FIntuBid, FOrg, FFid }) {
        if (!box->text().isEmpty())
            return;
    }
    TOutputSettings stored;
    stored.Institutions = FInstitutions;
    const TOFXInstitution *institution = stored.InstitutionFor(accountId);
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
    if (typed.IntuBid.trimmed().isEmpty() && typed.Org.trimmed().isEmpty() && typed.Fid.trimmed().isEmpty())
        return TOFXInstitution::TProblem::None;
    TOutputSettings settings;
    settings.Institutions = FInstitutions;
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
    FInstitution->setEnabled(format == TOutputFormat::Qfx || format == TOutputFormat::Qbo);
}

void TOutputSettingsPanel::cbTargetChange()
{
    if (FTarget->currentText().toUpper().contains(QStringLiteral("QUICKEN"))) {
        FDateFormat->setCurrentText(QuickenDatePattern);
        FAcceptedDateFormat = QuickenDatePattern;
    }
}

void TOutputSettingsPanel::edQIFDateFormatExit()
{
    const QString typed = FDateFormat->currentText();
    if (TQIFDatePattern(typed).NamesDayMonthAndYear()) {
        FAcceptedDateFormat = typed;
        return;
    }
    FDateFormat->setCurrentText(FAcceptedDateFormat);
    ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageDatePatternNotADate).arg(typed),
        { TMessageIcon::Warning, TMessageButtons::Ok });
}

void TOutputSettingsPanel::ShowStatementAccounts(bool typesGiven, bool namesGiven)
{
    FTypesFromStatements->setVisible(typesGiven);
    FNamesFromStatements->setVisible(namesGiven);
}

void TOutputSettingsPanel::Retranslate()
{
    FTypesFromStatements->setText(TTranslatableTexts::Text(TextIds::AccountTypesFromStatements));
    FNamesFromStatements->setText(TTranslatableTexts::Text(TextIds::AccountNamesFromStatements));
}
