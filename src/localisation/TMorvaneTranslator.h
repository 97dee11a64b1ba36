#pragma once

#include "localisation/TLanguageFileContent.h"
#include "localisation/TLocaleInfoKind.h"
#include "localisation/TMyLocaleInfo.h"
#include "localisation/TTranslationLanguageFileType.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ITranslatable;

// Owns the current language, finds and parses its language file (a file in one of the search
// folders, else the built-in resource) and pushes the texts into every registered window.
// A language code is an ISO 639 language name in lower case, optionally followed by "-" and
// an ISO 3166 country name in lower case ("de", "en-ca"); "default" means no translation.
// Wherever a code is optional, an empty code stands for the current language.
class TMorvaneTranslator
{
public:
    static constexpr QStringView DefaultLanguage = u"default";

    explicit TMorvaneTranslator(const QString &appName);
    TMorvaneTranslator(const TMorvaneTranslator &) = delete;
    TMorvaneTranslator &operator=(const TMorvaneTranslator &) = delete;

    // Applies the current language to the window, then registers it (once). Always true.
    bool Translate(ITranslatable *form);
    void RemoveForm(ITranslatable *form);

    const QString &AppName() const { return FAppName; }
    const QString &Language() const { return FLanguage; }
    // Makes code current and re-translates every registered window in registration order.
    // Texts the new language has no line for keep what they showed.
    void SetLanguage(const QString &code);

    // Search folders, first to last, each ending with "/".
    const QStringList &PathList() const { return FPathList; }
    // Puts folder in front of the search folders unless it is already one of them.
    void AddPathInFront(const QString &folder);
    void AppendPath(const QString &folder);

    // Reparses the current language's file into the content that GetTranslateStrings reads.
    void LoadLanguageFile();
    // The lines of that section of the current language, else those before the first header,
    // else none (the file is read anew on every call).
    QStringList GetTranslateStrings(const QString &sectionName);
    // The raw lines of that language's file, else of its resource; nothing when neither exists.
    std::optional<QStringList> GetLanguageFile(const QString &code) const;

    TTranslationLanguageFileType GetTranslationType(const QString &code = {}) const;
    bool IsTranslationAvailable(const QString &code) const;
    // The first search folder holding code + ".lng", else the path in the last folder; empty
    // when there is no folder or code is not a plain language code (letters, digits, "-", "_").
    QString GetFileName(const QString &code = {}) const;
    // Where the translation editor saves new language files: the first search folder.
    QString GetPathToWrite() const;

    static QString GetResourceLanguageName(const QString &code);
    QString GetResourceLanguageFileName(const QString &code = {}) const;
    bool IsResourceLanguageFileAvailable(const QString &code = {}) const;

    // Linux has no installer record of a chosen language: the user's default locale.
    QLocale GetInstallerLocale() const;
    QString GetLanguageForLocale(const QLocale &locale, bool addCountry) const;
    // The user's default locale with its country ("en-gb").
    QString GetDefaultLanguage() const;
    // The installer's, then the user's locale, each with and then without country, whichever
    // first has texts; else "default".
    QString GetDefaultAvailableLanguage() const;
    TMyLocaleInfo GetMyLocaleInfo(const QLocale &locale, bool captionCountry) const;
    QString MyGetLocaleStr(const QLocale &locale, TLocaleInfoKind kind, const QString &defaultText) const;

private:
    QString CodeOrCurrent(const QString &code) const;
    // The locale used when nothing better is known: the user's default one, read at each use
    // so that it follows QLocale::setDefault.
    QLocale CurrentLocale() const;
    std::optional<QString> FirstAvailable(const QLocale &locale) const;

    QString FLanguage;
    QString FAppName;
    std::vector<ITranslatable *> FTranslatedForms;
    TLanguageFileContent FLanguageFileContent;
    QStringList FPathList;
};
