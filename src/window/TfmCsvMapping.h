#pragma once

#include "readers/TCsvPreview.h"
#include "readers/TCsvProfile.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// Asks the name a new profile is saved under; the program shows an input box, tests answer.
class ICsvProfileNameDialog
{
public:
    virtual ~ICsvProfileNameDialog() = default;
    // Empty when cancelled.
    virtual std::optional<QString> AskProfileName(QWidget *parent, const QString &proposal) = 0;

protected:
    ICsvProfileNameDialog() = default;
    ICsvProfileNameDialog(const ICsvProfileNameDialog &) = default;
    ICsvProfileNameDialog &operator=(const ICsvProfileNameDialog &) = default;
};

// The window for a CSV statement that no profile fits: the file's first lines, the choices
// (lines above the header, the column of each role, date format, decimal mark, how amounts are
// signed: with a sign, in two columns, or without one and a column saying in or out) and the
// rows as they would be read with them, the first row that cannot be read in red with its
// reason. "Save as profile" writes the choices as a .csvmap into the user's profile folder and
// closes the window with Accepted.
class TfmCsvMapping : public QDialog
{
public:
    TfmCsvMapping(QByteArray bytes, const QString &fileName, QString profilesFolder, ICsvProfileNameDialog &names,
        QWidget *parent = nullptr);

    // The profile the choices make.
    TCsvProfile Profile() const;
    // The name the profile was saved under, once saved.
    const QString &SavedProfileName() const { return FSavedName; }

private:
    void buildControls();
    void showFoundHeader();
    void fillColumns();
    TCsvProfile::TSignMode signMode() const;
    // Shows the choices of the sign mode only.
    void showSignChoices();
    // Indicator mode without its column takes the first whose values are obvious in and out words.
    void cbSignModeChange();
    // The in and out words of the chosen column, when its values make them obvious.
    void cbIndicatorChange();
    // The caption of the first column the sign mode needs that is not chosen yet; empty when
    // all are.
    QString missingChoice() const;
    void refreshPreview();
    void btSaveProfileClick();

    QByteArray FBytes;
    QString FFileName;
    QString FProfilesFolder;
    ICsvProfileNameDialog &FNames;
    QString FSavedName;
    TCsvPreview FPreview;

    QPlainTextEdit *meRawLines = nullptr;
    QSpinBox *edSkipLines = nullptr;
    QCheckBox *ckEndAtBlank = nullptr;
    QComboBox *cbDate = nullptr;
    QComboBox *cbAmount = nullptr;
    QComboBox *cbIn = nullptr;
    QComboBox *cbOut = nullptr;
    QComboBox *cbPayee = nullptr;
    QComboBox *cbMemo = nullptr;
    QComboBox *cbDateFormat = nullptr;
    QComboBox *cbDecimalMark = nullptr;
    QComboBox *cbSignMode = nullptr;
    QComboBox *cbIndicator = nullptr;
    QLineEdit *edOutWhen = nullptr;
    QLineEdit *edInWhen = nullptr;
    QFormLayout *FChoices = nullptr;
    QTableWidget *lvPreview = nullptr;
    QLabel *laProblem = nullptr;
    QPushButton *btSaveProfile = nullptr;
};
