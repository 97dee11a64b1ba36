#pragma once

#include "workspace/TOutputSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The output settings column: target program, account, encoding, decimals, date pattern and
// whether to open the written file.
class TOutputSettingsPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TOutputSettingsPanel(QWidget *parent = nullptr);

    // Shows stored settings; choosing the target this way does not touch the date box.
    void ShowSettings(const TOutputSettings &settings);
    TOutputSettings Settings() const;

    // Notes under the account boxes when the loaded statements give their accounts' own types
    // or names, which those boxes then do not replace.
    void ShowStatementAccounts(bool typesGiven, bool namesGiven);
    void Retranslate();

private:
    // The user picked a target: Quicken editions expect the date as MM/DD'YYYY.
    void cbTargetChange();
    // A typed date pattern that writes no date is refused, with the reason.
    void edQIFDateFormatExit();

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
    QLabel *FTypesFromStatements;
    QLabel *FNamesFromStatements;
    // What the date box goes back to when a typed pattern is refused.
    QString FAcceptedDateFormat;
};
