#pragma once

#include "localisation/ITranslatable.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TMorvaneTranslator;
class TTranslationTableModel;
struct TFileDialogRequest;

// Asks where to save a file; empty when the user cancels. The program shows its save dialog,
// which asks before overwriting a file; tests answer without a dialog.
using TAskSaveFileName = std::function<QString(QWidget *parent, const TFileDialogRequest &request)>;

// The translation editor: every line of a language's file beside the text of the language it
// is translated from. The user translates the values and saves them as a language file in the
// translator's first search folder (the application data folder), where the translator finds
// it ahead of the built-in languages; the file may then go to the maker.
//
// "Create New Translation" makes a file for the language chosen in cbLanguageLocale, based on
// the one chosen in cbExistingLanguageLocale; "Edit Existing Translation" edits the one chosen
// in cbExistingLanguageLocale.
class TfmSelfTranslate final : public QDialog, public ITranslatable
{
    Q_OBJECT

public:
    // Fills the language boxes, loads the grid and translates the window, which follows the
    // translator's language until it is destroyed. `translator` outlives the window; the name,
    // version and home page address go with an upload. `parent` (the main window, may be null)
    // owns the window until it is freed.
    TfmSelfTranslate(TMorvaneTranslator &translator, TAskSaveFileName askSaveFileName, const QString &appName,
        const QString &appVersion, const QString &urlHome, QWidget *parent = nullptr);
    ~TfmSelfTranslate() override;

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    // Opens the editor modally over `mainWindow` with the process-wide translator and returns
    // the language to switch to: the saved one, or `current` when nothing was saved.
    static QString ShowSelfTranslate(QWidget *mainWindow, const TAskSaveFileName &askSaveFileName,
        const QString &current, const QString &appName, const QString &appVersion, const QString &urlHome);
    // Sends a language file to the maker's translation endpoint under `urlHome` and shows the
    // answer, or the failure with the support address. True when the upload succeeded.
    static bool SendLanguageFile(const QString &language, const QString &filePath, const QString &appName,
        const QString &appVersion, const QString &urlHome);
    // The language code of the box's selected entry; empty when none is selected.
    static QString GetSelectedLanguage(const QComboBox &box);

    // Shows the window modally, in edit mode when `current` is the user's own locale code, and
    // returns the target language after a save, else `current`.
    QString Execute(const QString &current);
    // The language the file is made for: the one to create, or in edit mode the one edited.
    QString TargetLanguage() const;
    // The language whose texts stand beside the values.
    QString BaseLanguage() const;

    // Replaces the grid with the target's lines, or a copy of the base's (see
    // TTranslationRows::Load); edits in the grid are lost.
    void btLoadClick();
    // Saves the file, with a dialog for another place when writing fails, offers the upload
    // and closes the window once the file is written.
    void btSaveClick();
    // Close, the title bar's button: asks first when typed translations are not saved.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillLanguageBoxes();
    void ShowMode();
    void LanguageChanged();
    std::optional<QStringList> TextsOf(const QString &language) const;

    TMorvaneTranslator &FTranslator;
    TAskSaveFileName FAskSaveFileName;
    QString FAppName;
    QString FAppVer;
    QString FUrlHome;
    // True once the user has edited a value: changing a language then no longer reloads.
    bool FDirty = false;

    // All owned by the window.
    TTranslationTableModel *FModel;
    QRadioButton *FCreateNewTranslation;
    QRadioButton *FEditExistingTranslation;
    QComboBox *FLanguageLocale;
    QLabel *FBasedOn;
    QComboBox *FExistingLanguageLocale;
    QPushButton *FLoad;
    QLabel *FStep3;
    QTableView *FTranslation;
    QPushButton *FSave;
    QPushButton *FClose;
};
