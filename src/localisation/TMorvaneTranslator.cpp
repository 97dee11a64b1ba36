/*
 * Finds a language's texts, first as a .lng file in the search folders and then as a built-in
 * resource, splits them into sections and hands each window the key=value lines of its section. It
 * also derives language codes and captions from locales. Translate reads the file afresh on every
 * call, sets the short month names and Qt's own texts, and records the window so that SetLanguage
 * can translate it again. Windows are not owned: each one must leave through RemoveForm. Folders
 * are tried in list order, so a folder added in front wins.
 */
#include "localisation/TMorvaneTranslator.h"

#include "helpers/AsciiText.h"
#include "localisation/ITranslatable.h"
#include "localisation/LanguageFileLines.h"
#include "localisation/QtOwnTexts.h"
#include "localisation/TLanguageLine.h"
#include "localisation/TTranslatableTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <algorithm>

// Outside any namespace, as Q_INIT_RESOURCE requires. The call also keeps the resources of
// this static library from being dropped by the linker.
static void InitLanguageResources() { Q_INIT_RESOURCE(languages); }

namespace {

// Built-in files are looked up under ":/languages/" by the name GetResourceLanguageFileName gives.
QString ResourcePath(const QString &resourceName) { return QStringLiteral(":/languages/") + resourceName; }

// Folders are stored ending in "/", so code "de" in "/x/" gives "/x/de.lng".
QString LanguageFilePath(const QString &folder, const QString &code) { return folder + code + QStringLiteral(".lng"); }

void EnsureLanguageResources()
{
    // The function-local static runs the resource initialisation once, however many translators
    // are built.
    static const bool initialised = [] {
        InitLanguageResources();
        return true;
    }();
    Q_UNUSED(initialised);
}

// Codes become file and resource names: anything but a plain code (a path separator or ".."
// from a hand-edited settings file) must not reach outside the search folders.
bool IsPlainLanguageCode(const QString &code)
{
    // Example: "en-ca" and "pt_BR" pass, while "../x" and "" fail, so GetFileName and the resource
    // test give up on them.
    return !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
    });
}

QString WithTrailingSeparator(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// Linux knows the POSIX "C" locale, which names no language; its texts and formats are
// American English, and Qt treats it the same way.
QLocale NamedLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

// The language's own name without a regional flavour ("English", not "Canadian English";
// "español", not "español de España"), so that every locale of a language gives the same
// caption for its language-only entry: the name most of the language's locales carry; on a
// tie the shorter, then the first in code order.
QString NeutralNativeLanguageName(const QLocale &locale)
{
    // Cached per language and script, because matchingLocales walks the whole locale table and the
    // answer is the same on every call.
    static QHash<QPair<int, int>, QString> known;
    const QPair<int, int> language(locale.language(), locale.script());
    if (const auto found = known.constFind(language); found != known.constEnd())
        return *found;

    QHash<QString, int> counts;
    for (const QLocale &sibling : QLocale::matchingLocales(locale.language(), locale.script(), QLocale::AnyTerritory))
        ++counts[sibling.nativeLanguageName()];
    // Locales without a native name take no part in the vote; if no name is left, the locale's own
    // name stays.
    counts.remove(QString());
    QString best = locale.nativeLanguageName();
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Example: counts {"English": 90, "American English": 1} make "English" win; with two
        // names at 3 each, the shorter one is taken.
        const bool shorter = it.key().size() < best.size() || (it.key().size() == best.size() && it.key() < best);
        if (it.value() > bestCount || (it.value() == bestCount && shorter)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    known.insert(language, best);
    return best;
}

// Dates shown in the chosen language name their months in it: its locale's short names as
// they stand alone, without an abbreviation's dot, which would run into the separator after it.
QStringList LanguageShortMonthNames(const QString &code)
{
    // "default" and codes that QLocale reads as C give an empty list.
    const QLocale locale(QString(code).replace(u'-', u'_'));
    if (code == TMorvaneTranslator::DefaultLanguage || locale.language() == QLocale::C)
        return {};
    QStringList names;
    for (int month = 1; month <= 12; ++month) {
        QString name = locale.standaloneMonthName(month, QLocale::ShortFormat);
        // A short name such as "janv." loses its final dot and becomes "janv".
        if (name.endsWith(u'.'))
            name.chop(1);
        names << name;
    }
    return names;
}

} // namespace

TMorvaneTranslator::TMorvaneTranslator(const QString &appName)
    : FLanguage(DefaultLanguage.toString())
    , FAppName(appName)
{
    EnsureLanguageResources();
}

bool TMorvaneTranslator::Translate(ITranslatable *form)
{
    // A null window does nothing; every path of this method reports true.
    if (form == nullptr)
        return true;
    // Month names and Qt's own texts are set on every translation, not only when the language
    // changes; UseQtOwnTexts returns early for an unchanged code.
    TTranslatableTexts::SetShortMonthNames(LanguageShortMonthNames(FLanguage));
    UseQtOwnTexts(FLanguage);
    const QString section = form->GetTranslateSectionName();
    // GetTranslateStrings reads and parses the language file again, so edits on disk show at the
    // next translation.
    for (const QString &line : GetTranslateStrings(section)) {
        const TLanguageLine parsed = TLanguageLine::Parse(line);
        form->Translate(parsed.Key, parsed.Value);
        TTranslatableTexts::Assign(section, parsed.Key, parsed.Value);
    }
    form->PostTranslate();
    // A window is recorded once however often it is translated, so SetLanguage translates it once
    // per change.
    if (std::find(FTranslatedForms.cbegin(), FTranslatedForms.cend(), form) == FTranslatedForms.cend())
        FTranslatedForms.push_back(form);
    return true;
}

void TMorvaneTranslator::RemoveForm(ITranslatable *form) { std::erase(FTranslatedForms, form); }

void TMorvaneTranslator::SetLanguage(const QString &code)
{
    FLanguage = code;
    // A window may close itself while it is translated; walk a copy.
    const std::vector<ITranslatable *> forms = FTranslatedForms;
    for (ITranslatable *form : forms) {
        // A window removed during an earlier window's translation is skipped, as it may already be
        // destroyed.
        if (std::find(FTranslatedForms.cbegin(), FTranslatedForms.cend(), form) != FTranslatedForms.cend())
            Translate(form);
    }
}

void TMorvaneTranslator::AddPathInFront(const QString &folder)
{
    const QString path = WithTrailingSeparator(folder);
    // A folder already listed keeps its place instead of moving to the front, whereas AppendPath
    // adds it again.
    if (!FPathList.contains(path))
        FPathList.prepend(path);
}

void TMorvaneTranslator::AppendPath(const QString &folder) { FPathList.append(WithTrailingSeparator(folder)); }

void TMorvaneTranslator::LoadLanguageFile()
{
    // When no file or resource can be read, the content is empty and every section comes back
    // empty.
    FLanguageFileContent = TLanguageFileContent::Parse(GetLanguageFile(FLanguage).value_or(QStringList()));
}

QStringList TMorvaneTranslator::GetTranslateStrings(const QString &sectionName)
{
    LoadLanguageFile();
    return FLanguageFileContent.SectionLines(sectionName);
}

std::optional<QStringList> TMorvaneTranslator::GetLanguageFile(const QString &code) const
{
    switch (GetTranslationType(code)) {
    case TTranslationLanguageFileType::tlftFile:
        // A file on disk takes precedence over a built-in resource of the same code.
        return ReadLanguageFileLines(GetFileName(code));
    case TTranslationLanguageFileType::tlftResource:
        return ReadLanguageFileLines(ResourcePath(GetResourceLanguageFileName(code)));
    case TTranslationLanguageFileType::tlftNotAvailable:
        break;
    }
    return std::nullopt;
}

TTranslationLanguageFileType TMorvaneTranslator::GetTranslationType(const QString &code) const
{
    const QString fileName = GetFileName(code);
    // GetFileName returns a path even when no folder holds the file, so the isFile test is what
    // decides.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        return TTranslationLanguageFileType::tlftFile;
    if (IsResourceLanguageFileAvailable(code))
        return TTranslationLanguageFileType::tlftResource;
    return TTranslationLanguageFileType::tlftNotAvailable;
}

bool TMorvaneTranslator::IsTranslationAvailable(const QString &code) const
{
    return GetTranslationType(code) != TTranslationLanguageFileType::tlftNotAvailable;
}

QString TMorvaneTranslator::GetFileName(const QString &code) const
{
    const QString language = CodeOrCurrent(code);
    // No folders, or a code that is not plain, give an empty name, which GetTranslationType treats
    // as no file.
    if (FPathList.isEmpty() || !IsPlainLanguageCode(language))
        return {};
    for (const QString &folder : FPathList) {
        const QString path = LanguageFilePath(folder, language);
        if (QFileInfo(path).isFile())
            return path;
    }
    // When no folder holds the file, the path in the last folder is returned anyway; callers must
    // test whether it exists.
    return LanguageFilePath(FPathList.last(), language);
}

// Empty when no folder was added; otherwise the folder that AddPathInFront last put first.
QString TMorvaneTranslator::GetPathToWrite() const { return FPathList.isEmpty() ? QString() : FPathList.first(); }

QString TMorvaneTranslator::GetResourceLanguageName(const QString &code)
{
    // The "-" becomes "_" after upper-casing, so "en-ca" and "en_ca" name the same resource.
    return AsciiUpperCase(code).replace(u'-', u'_');
}

QString TMorvaneTranslator::GetResourceLanguageFileName(const QString &code) const
{
    return QStringLiteral("LNG_") + GetResourceLanguageName(CodeOrCurrent(code));
}

bool TMorvaneTranslator::IsResourceLanguageFileAvailable(const QString &code) const
{
    // The plain-code test comes first, so an odd code never becomes part of a resource path.
    return IsPlainLanguageCode(CodeOrCurrent(code)) && QFile::exists(ResourcePath(GetResourceLanguageFileName(code)));
}

QLocale TMorvaneTranslator::GetInstallerLocale() const { return CurrentLocale(); }

QString TMorvaneTranslator::GetLanguageForLocale(const QLocale &locale, bool addCountry) const
{
    const QString language = MyGetLocaleStr(locale, TLocaleInfoKind::IsoLanguageName, {});
    const QString country = MyGetLocaleStr(locale, TLocaleInfoKind::IsoCountryName, {});
    // Example: a Canadian English locale gives "en-ca" with addCountry and "en" without; a locale
    // with no territory gives the language alone either way.
    return addCountry && !country.isEmpty() ? language + u'-' + country : language;
}

QString TMorvaneTranslator::GetDefaultLanguage() const { return GetLanguageForLocale(CurrentLocale(), true); }

QString TMorvaneTranslator::GetDefaultAvailableLanguage() const
{
    // Order: the installer's locale, then the current locale, each with country before language
    // alone; failing all of these, the built-in default language.
    if (const auto installer = FirstAvailable(GetInstallerLocale()))
        return *installer;
    if (const auto current = FirstAvailable(CurrentLocale()))
        return *current;
    return DefaultLanguage.toString();
}

std::optional<QString> TMorvaneTranslator::FirstAvailable(const QLocale &locale) const
{
    for (const bool addCountry : { true, false }) {
        const QString code = GetLanguageForLocale(locale, addCountry);
        // An empty code would mean "the current language" to the availability test.
        if (!code.isEmpty() && IsTranslationAvailable(code))
            return code;
    }
    return std::nullopt;
}

TMyLocaleInfo TMorvaneTranslator::GetMyLocaleInfo(const QLocale &locale, bool captionCountry) const
{
    TMyLocaleInfo info;
    info.Language = MyGetLocaleStr(locale, TLocaleInfoKind::IsoLanguageName, {});
    info.Country = MyGetLocaleStr(locale, TLocaleInfoKind::IsoCountryName, {});
    const QString languageName = MyGetLocaleStr(locale, TLocaleInfoKind::NativeLanguageName, info.Language);
    if (captionCountry) {
        const QString countryName = MyGetLocaleStr(locale, TLocaleInfoKind::NativeCountryName, info.Country);
        info.CountryLanguage = info.Language + u'-' + info.Country;
        // Example: "de", native name "Deutsch", country "at" with native name "Österreich" give
        // the caption "de - Deutsch ( Österreich )" and the code "de-at".
        info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, languageName, countryName);
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, languageName);
    }
    return info;
}

QString TMorvaneTranslator::MyGetLocaleStr(
    const QLocale &locale, TLocaleInfoKind kind, const QString &defaultText) const
{
    const QLocale named = NamedLocale(locale);
    QString text;
    switch (kind) {
    case TLocaleInfoKind::IsoLanguageName:
        text = AsciiLowerCase(QLocale::languageToCode(named.language()));
        break;
    case TLocaleInfoKind::IsoCountryName:
        // AnyTerritory has no code, so the text stays empty and defaultText is returned.
        if (named.territory() != QLocale::AnyTerritory)
            text = AsciiLowerCase(QLocale::territoryToCode(named.territory()));
        break;
    case TLocaleInfoKind::NativeLanguageName:
        text = NeutralNativeLanguageName(named);
        break;
    case TLocaleInfoKind::NativeCountryName:
        text = named.nativeTerritoryName();
        break;
    }
    // An empty answer falls back to defaultText, such as the ISO language code that
    // GetMyLocaleInfo passes in place of a missing native name.
    return text.isEmpty() ? defaultText : text;
}

// An empty code stands for the current language, so each lookup that takes a code can be asked
// about the current one by passing an empty text.
QString TMorvaneTranslator::CodeOrCurrent(const QString &code) const { return code.isEmpty() ? FLanguage : code; }

// The application's default locale as QLocale() gives it, which QLocale::setDefault changes.
QLocale TMorvaneTranslator::CurrentLocale() const { return QLocale(); }
