#pragma once

#include "localisation/TTextId.h"
#include "workspace/TOutputSettings.h"

#include <QList>
#include <QWidget>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The output settings column: the output format (QIF or the OFX family), the QIF target
// program, account, encoding, decimals, date pattern, the OFX version, the institution fields of
// QFX and QBO files, and whether to open the written file. The settings a format does not use
// are disabled.
class TOutputSettingsPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TOutputSettingsPanel(QWidget *parent = nullptr);

    // Shows stored settings; choosing the target this way does not touch the date box.
    void ShowSettings(const TOutputSettings &settings);
    TOutputSettings Settings() const;
    TOutputFormat Format() const;

    // Shows the institution fields stored for the account, unless some are typed already.
    void ShowInstitutionFor(const QString &accountId);
    // Keeps the typed institution fields for their account (nothing when all are empty); when
    // they cannot be written, keeps nothing and returns why.
    TOFXInstitution::TProblem CommitInstitution();

    // Notes under the account boxes when the loaded statements give their accounts' own types
    // or names, which those boxes then do not replace.
    void ShowStatementAccounts(bool typesGiven, bool namesGiven);
    void Retranslate();

private:
    // The choices the chosen format uses are enabled, the others disabled.
    void cbFormatChange();
    // The user picked a target: Quicken editions expect the date as MM/DD'YYYY.
    void cbTargetChange();
    // A typed date pattern that writes no date is refused, with the reason.
    void edQIFDateFormatExit();

    QComboBox *FFormat;
    QComboBox *FOfxVersion;
    QComboBox *FTarget;
    QComboBox *FAccountType;
    QLineEdit *FAccountName;
    QCheckBox *FMarkAllCleared;
    QComboBox *FEncoding;
    QRadioButton *FDot;
    QRadioButton *FComma;
    QSpinBox *FAmountDecimals;
    QSpinBox *FShareDecimals;
    QComboBox *FDateFormat;
    QCheckBox *FOpenAfterSave;
    QGroupBox *FInstitution;
    QLineEdit *FInstitutionAccount;
    QLineEdit *FIntuBid;
    QLineEdit *FOrg;
    QLineEdit *FFid;
    std::vector<TOFXInstitution> FInstitutions;
    // What only a QIF file uses.
    QList<QWidget *> FQifOnly;
    QLabel *FTypesFromStatements;
    QLabel *FNamesFromStatements;
    // The captions that follow the language, each with its text.
    std::vector<std::pair<QWidget *, TTextId>> FCaptions;
    // What the date box goes back to when a typed pattern is refused.
    QString FAcceptedDateFormat;
};
