/*
 * Reads a profile file: bracketed section headers followed by key = value lines. Parse walks the
 * lines, looks each section up in a static table and each key in that section's table of reader
 * functions. A reader stores the value into the profile or returns a translated reason, and the
 * first reason ends parsing at the line it came from. A [Test] header appends a test that the
 * following row and expect keys fill. After the last line the format key must have been seen.
 */
#include "readers/TCsvProfileParser.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace {

using TextIds::CsvBadPattern;
using TextIds::CsvBadValue;

QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// Stores one key's value; returns the reason when the value is not one the key takes.
using TKeyReader = std::function<QString(const QString &key, const QString &value, TCsvProfile &profile)>;

QString badValue(const QString &key, const QString &value) { return text(CsvBadValue).arg(key, value); }

// Only a valid expression replaces target; on error the reason carries Qt's error text and target
// keeps its old value.
QString readPattern(const QString &pattern, QRegularExpression &target)
{
    QRegularExpression expression(pattern);
    if (!expression.isValid())
        return text(CsvBadPattern).arg(pattern, expression.errorString());
    target = std::move(expression);
    return {};
}

// Splits on "|", trims each item and drops empty ones: " a | | b " gives "a" and "b".
QStringList alternatives(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(u'|'))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

// A reader for a key that takes one of a few words, letter case ignored.
template <typename T> TKeyReader choice(std::initializer_list<std::pair<const char *, T>> words, T TCsvProfile::*member)
{
    // The words are copied into a vector the lambda owns, since the initializer list does not
    // outlive this call; the first word that matches, ignoring case, is stored through the member
    // pointer.
    const std::vector<std::pair<const char *, T>> table(words);
    return [table, member](const QString &key, const QString &value, TCsvProfile &profile) -> QString {
        for (const auto &[word, meaning] : table) {
            if (value.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0) {
                profile.*member = meaning;
                return {};
            }
        }
        return badValue(key, value);
    };
}

// Stores the value as written and never refuses it.
TKeyReader plainText(QString TCsvProfile::*member)
{
    return [member](const QString &, const QString &value, TCsvProfile &profile) {
        profile.*member = value;
        return QString();
    };
}

TKeyReader role(TCsvRole role)
{
    // Only balanced braces are checked here; the whole value is stored and taken apart later
    // against the file's columns.
    return [role](const QString &key, const QString &value, TCsvProfile &profile) {
        // A template's placeholders must close: "{Booking text" names no column.
        if (value.count(u'{') != value.count(u'}'))
            return badValue(key, value);
        profile.Column(role) = value;
        return QString();
    };
}

QString readFormat(const QString &key, const QString &value, TCsvProfile &)
{
    // Only format 1 is accepted; Parse also requires the key to appear at all.
    return value == QLatin1StringView("1") ? QString() : badValue(key, value);
}

QString readDelimiter(const QString &key, const QString &value, TCsvProfile &profile)
{
    // The value is lower-cased before lookup, so "TAB" and "Auto" work; "auto" maps to the null
    // QChar, which leaves the delimiter to be guessed.
    static const QHash<QString, QChar> delimiters { { QStringLiteral("auto"), QChar() }, { QStringLiteral(","), u',' },
        { QStringLiteral(";"), u';' }, { QStringLiteral("tab"), u'\t' }, { QStringLiteral("|"), u'|' } };
    const auto found = delimiters.constFind(value.toLower());
    if (found == delimiters.cend())
        return badValue(key, value);
    profile.Delimiter = *found;
    return {};
}

QString readHeader(const QString &key, const QString &value, TCsvProfile &profile)
{
    static const QRegularExpression linePattern(
        QStringLiteral("^line\\s+(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression findPattern(
        QStringLiteral("^find\\s+(.+)$"), QRegularExpression::CaseInsensitiveOption);
    if (value.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) == 0) {
        profile.Header = TCsvProfile::THeader::Auto;
        return {};
    }
    if (value.compare(QLatin1StringView("none"), Qt::CaseInsensitive) == 0) {
        profile.Header = TCsvProfile::THeader::None;
        return {};
    }
    if (const QRegularExpressionMatch line = linePattern.match(value); line.hasMatch()) {
        // Digits too many for an int make toInt return 0, which the check below refuses as well.
        const int number = line.captured(1).toInt();
        if (number < 1)
            return badValue(key, value);
        profile.Header = TCsvProfile::THeader::Line;
        profile.HeaderLine = number;
        return {};
    }
    if (const QRegularExpressionMatch find = findPattern.match(value); find.hasMatch()) {
        profile.Header = TCsvProfile::THeader::Find;
        return readPattern(find.captured(1), profile.HeaderFind);
    }
    return badValue(key, value);
}

QString readSkipRow(const QString &, const QString &value, TCsvProfile &profile)
{
    return readPattern(value, profile.SkipRow);
}

QString readEnd(const QString &, const QString &value, TCsvProfile &profile)
{
    if (value.compare(QLatin1StringView("eof"), Qt::CaseInsensitive) == 0) {
        profile.End = TCsvProfile::TEnd::Eof;
        return {};
    }
    if (value.compare(QLatin1StringView("blank"), Qt::CaseInsensitive) == 0) {
        profile.End = TCsvProfile::TEnd::Blank;
        return {};
    }
    // Any value other than eof or blank is read as the end pattern; only an invalid expression is
    // refused.
    profile.End = TCsvProfile::TEnd::Pattern;
    return readPattern(value, profile.EndPattern);
}

// Every run of one letter must be one of the pattern's words: "MMMM" is no month.
bool isDatePattern(const QString &value)
{
    // The back-reference makes each match a whole run of one letter, so "dd.MM.yyyy" gives "dd",
    // "MM" and "yyyy"; separators are never matched and so pass.
    static const QRegularExpression run(QStringLiteral("([A-Za-z])\\1*"));
    static const QStringList words { QStringLiteral("dd"), QStringLiteral("d"), QStringLiteral("MM"),
        QStringLiteral("M"), QStringLiteral("MMM"), QStringLiteral("yyyy"), QStringLiteral("yy"), QStringLiteral("HH"),
        QStringLiteral("mm"), QStringLiteral("ss") };
    // A run such as "MMMM" or "Y" fails at once; after that d, M and y must each appear, so
    // "MM/yyyy" is refused.
    for (const QRegularExpressionMatch &match : run.globalMatch(value))
        if (!words.contains(match.captured(0)))
            return false;
    // A date needs its three parts.
    return value.contains(u'd') && value.contains(u'M') && value.contains(u'y');
}

// "auto" clears DateFormat so the recogniser decides; any other value must pass isDatePattern.
QString readDateFormat(const QString &key, const QString &value, TCsvProfile &profile)
{
    if (value.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) == 0) {
        profile.DateFormat.clear();
        return {};
    }
    if (!isDatePattern(value))
        return badValue(key, value);
    profile.DateFormat = value;
    return {};
}

QString readDecimalMark(const QString &key, const QString &value, TCsvProfile &profile)
{
    // Only "." and "," are marks; "auto" stores the null QChar, leaving the mark to be decided
    // from the column's values.
    if (value.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) == 0)
        profile.DecimalMark = QChar();
    else if (value == QLatin1StringView(".") || value == QLatin1StringView(","))
        profile.DecimalMark = value.front();
    else
        return badValue(key, value);
    return {};
}

QString readGrouping(const QString &key, const QString &value, TCsvProfile &profile)
{
    using G = TCsvProfile::TGrouping;
    // Naming a mark also switches Grouping to Mark; "space" stands for a blank, which Parse's
    // trimming would strip from a literal value.
    if (value.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) == 0)
        profile.Grouping = G::Auto;
    else if (value.compare(QLatin1StringView("none"), Qt::CaseInsensitive) == 0)
        profile.Grouping = G::None;
    else if (value.compare(QLatin1StringView("space"), Qt::CaseInsensitive) == 0)
        profile.Grouping = G::Mark, profile.GroupingMark = u' ';
    else if (value == QLatin1StringView(".") || value == QLatin1StringView(",") || value == QLatin1StringView("'"))
        profile.Grouping = G::Mark, profile.GroupingMark = value.front();
    else
        return badValue(key, value);
    return {};
}

TKeyReader wordList(QStringList TCsvProfile::*member)
{
    return [member](const QString &, const QString &value, TCsvProfile &profile) {
        // An empty value gives an empty list, so it clears the words.
        profile.*member = alternatives(value);
        return QString();
    };
}

QString readInvert(const QString &key, const QString &value, TCsvProfile &profile)
{
    if (value.compare(QLatin1StringView("yes"), Qt::CaseInsensitive) == 0)
        profile.Invert = true;
    else if (value.compare(QLatin1StringView("no"), Qt::CaseInsensitive) == 0)
        profile.Invert = false;
    else
        return badValue(key, value);
    return {};
}

QString readAccountType(const QString &key, const QString &value, TCsvProfile &profile)
{
    // Matching ignores case but stores the spelling from this list: "ccard" is stored as "CCard".
    static const QStringList types { QStringLiteral("Bank"), QStringLiteral("CCard"), QStringLiteral("Cash"),
        QStringLiteral("Oth A"), QStringLiteral("Oth L") };
    for (const QString &type : types) {
        if (type.compare(value, Qt::CaseInsensitive) == 0) {
            profile.AccountType = type;
            return {};
        }
    }
    return badValue(key, value);
}

QString readAccountNumber(const QString &, const QString &value, TCsvProfile &profile)
{
    static const QRegularExpression preamble(
        QStringLiteral("^preamble\\s+(.+)$"), QRegularExpression::CaseInsensitiveOption);
    // With "preamble <pattern>", the pattern goes into NumberPreamble and the fixed number is
    // cleared; any other value becomes the fixed number and leaves NumberPreamble as it was.
    if (const QRegularExpressionMatch match = preamble.match(value); match.hasMatch()) {
        profile.AccountNumber.clear();
        return readPattern(match.captured(1), profile.NumberPreamble);
    }
    profile.AccountNumber = value;
    return {};
}

QString readSplitBy(const QString &key, const QString &value, TCsvProfile &profile)
{
    // "Currency" is the only value taken, and it can only turn splitting on.
    if (value.compare(QLatin1StringView("Currency"), Qt::CaseInsensitive) != 0)
        return badValue(key, value);
    profile.SplitByCurrency = true;
    return {};
}

QString readKeep(const QString &key, const QString &value, TCsvProfile &profile)
{
    // Parse cuts the line at its first "=", so "Keep = Type = Card" arrives here as "Type = Card"
    // and gives column "Type" and value "Card". The column must not be empty, so "=x" is refused,
    // while an empty value is accepted.
    const qsizetype equals = value.indexOf(u'=');
    if (equals <= 0 || value.left(equals).trimmed().isEmpty())
        return badValue(key, value);
    profile.KeepColumn = value.left(equals).trimmed();
    profile.KeepValue = value.mid(equals + 1).trimmed();
    return {};
}

QString readOnBadRow(const QString &key, const QString &value, TCsvProfile &profile)
{
    if (value.compare(QLatin1StringView("stop"), Qt::CaseInsensitive) == 0)
        profile.SkipBadRows = false;
    else if (value.compare(QLatin1StringView("skip"), Qt::CaseInsensitive) == 0)
        profile.SkipBadRows = true;
    else
        return badValue(key, value);
    return {};
}

QString readMatchFile(const QString &key, const QString &value, TCsvProfile &profile)
{
    // An empty list is refused here, whereas OutWhen and InWhen accept one.
    profile.MatchFile = alternatives(value);
    return profile.MatchFile.isEmpty() ? badValue(key, value) : QString();
}

// Each [Test] section adds one test; its keys fill the last one.
TCsvProfile::TTest &currentTest(TCsvProfile &profile) { return profile.Tests.back(); }

using TSection = QHash<QString, TKeyReader>;

// Keys are looked up lower-cased.
const QHash<QString, TSection> &sections()
{
    using P = TCsvProfile;
    // Built once. Section names and keys are lower-case because Parse lower-cases what it looks
    // up, which makes both case-insensitive. The same key may stand in two sections with different
    // meanings, such as name, number and currency.
    static const QHash<QString, TSection> table {
        { QStringLiteral("profile"),
            { { QStringLiteral("name"), plainText(&P::Name) }, { QStringLiteral("format"), readFormat },
                { QStringLiteral("matchfile"), readMatchFile },
                { QStringLiteral("matchheader"), plainText(&P::MatchHeader) } } },
        { QStringLiteral("read"),
            { { QStringLiteral("encoding"), plainText(&P::Encoding) }, { QStringLiteral("delimiter"), readDelimiter },
                { QStringLiteral("header"), readHeader }, { QStringLiteral("skiprow"), readSkipRow },
                { QStringLiteral("end"), readEnd } } },
        { QStringLiteral("columns"),
            { { QStringLiteral("date"), role(TCsvRole::Date) }, { QStringLiteral("amount"), role(TCsvRole::Amount) },
                { QStringLiteral("in"), role(TCsvRole::In) }, { QStringLiteral("out"), role(TCsvRole::Out) },
                { QStringLiteral("indicator"), role(TCsvRole::Indicator) },
                { QStringLiteral("payee"), role(TCsvRole::Payee) }, { QStringLiteral("memo"), role(TCsvRole::Memo) },
                { QStringLiteral("number"), role(TCsvRole::Number) },
                { QStringLiteral("category"), role(TCsvRole::Category) }, { QStringLiteral("id"), role(TCsvRole::Id) },
                { QStringLiteral("balance"), role(TCsvRole::Balance) },
                { QStringLiteral("currency"), role(TCsvRole::Currency) } } },
        { QStringLiteral("values"),
            { { QStringLiteral("dateformat"), readDateFormat }, { QStringLiteral("decimalmark"), readDecimalMark },
                { QStringLiteral("grouping"), readGrouping } } },
        { QStringLiteral("sign"),
            { { QStringLiteral("mode"),
                  choice<P::TSignMode>({ { "signed", P::TSignMode::Signed }, { "in-out", P::TSignMode::InOut },
                                           { "indicator", P::TSignMode::Indicator } },
                      &P::SignMode) },
                { QStringLiteral("outwhen"), wordList(&P::OutWhen) },
                { QStringLiteral("inwhen"), wordList(&P::InWhen) }, { QStringLiteral("invert"), readInvert } } },
        { QStringLiteral("account"),
            { { QStringLiteral("type"), readAccountType }, { QStringLiteral("name"), plainText(&P::AccountName) },
                { QStringLiteral("number"), readAccountNumber },
                { QStringLiteral("currency"), plainText(&P::Currency) }, { QStringLiteral("splitby"), readSplitBy } } },
        { QStringLiteral("filter"), { { QStringLiteral("keep"), readKeep } } },
        { QStringLiteral("rows"), { { QStringLiteral("onbadrow"), readOnBadRow } } },
        { QStringLiteral("test"),
            { { QStringLiteral("row"),
                  [](const QString &, const QString &value, P &profile) {
                      // Parse appends a test at each [Test] header before any of that section's
                      // keys are read, so back() always has a test here.
                      currentTest(profile).Row = value;
                      return QString();
                  } },
                { QStringLiteral("expect"),
                    [](const QString &, const QString &value, P &profile) {
                        currentTest(profile).Expect = value;
                        return QString();
                    } } } },
    };
    return table;
}

// Remembers where a key that names columns stands, for the messages about missing columns.
void noteLine(const QString &key, const TSection &section, int line, TCsvProfile &profile)
{
    // The columns section is recognised by address; this works because sections() always returns
    // the same static table that Parse's pointer came from.
    if (&section == &*sections().constFind(QStringLiteral("columns"))) {
        // Keys are compared lower-cased because Parse passes the table's own lower-case key:
        // "Date" is matched as "date".
        for (std::size_t role = 0; role < CsvRoleCount; ++role)
            if (CsvRoleKey(TCsvRole(role)).toLower() == key)
                profile.ColumnLines[role] = line;
    } else if (key == QLatin1StringView("keep")) {
        // keep only occurs in [Filter], so no section check is needed.
        profile.KeepLine = line;
    }
}

} // namespace

bool TCsvProfileParser::Parse(
    const QString &content, const QString &fileName, TCsvProfile &profile, TCsvProblem &problem)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // The profile is reset first, so keys a file leaves out keep their defaults and nothing
    // carries over from an earlier parse into the same object.
    profile = TCsvProfile();
    profile.FileName = fileName;
    // Line stays 0 and Reason empty unless a line fails.
    problem = TCsvProblem { QFileInfo(fileName).fileName(), 0, QString() };
    const TSection *section = nullptr;
    QString sectionName;
    bool formatGiven = false;
    const QStringList lines = content.split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        // A byte order mark at the start of the first line is dropped so that a section header
        // there is still recognised.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        // Set before the checks so that every reason below refers to this line.
        problem.Line = int(i + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A section header is any line in brackets. An unknown name stops parsing, and [Test] adds
        // a new test that records its own line.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sectionName = line.mid(1, line.size() - 2).trimmed();
            const auto found = sections().constFind(sectionName.toLower());
            if (found == sections().cend()) {
                problem.Reason = text(TextIds::CsvUnknownSection).arg(sectionName);
                return false;
            }
            section = &*found;
            if (found.key() == QLatin1StringView("test"))
                profile.Tests.push_back({ QString(), QString(), problem.Line });
            continue;
        }
        // A line without "=", or one starting with it, holds no key.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            problem.Reason = text(TextIds::CsvNotKeyValue);
            return false;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A key before the first section header has no table to be looked up in.
        if (section == nullptr) {
            problem.Reason = text(TextIds::CsvKeyOutsideSection).arg(key);
            return false;
        }
        const auto reader = section->constFind(key.toLower());
        if (reader == section->cend()) {
            problem.Reason = text(TextIds::CsvUnknownKey).arg(key, sectionName);
            return false;
        }
        // The reader returns an empty text on success; any reason stops parsing at this line.
        problem.Reason = (*reader)(key, value, profile);
        if (problem.IsSet())
            return false;
        // Format only counts once its reader has succeeded, since a failure returned above.
        formatGiven = formatGiven || reader.key() == QLatin1StringView("format");
        // Given the table's lower-case key, which is what noteLine compares with.
        noteLine(reader.key(), *section, problem.Line, profile);
    }
    if (!formatGiven) {
        problem.Line = 0;
        problem.Reason = text(TextIds::CsvNoFormat);
        return false;
    }
    return true;
}

bool TCsvProfileParser::ParseFile(const QString &fileName, TCsvProfile &profile, TCsvProblem &problem)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = TCsvProblem { QFileInfo(fileName).fileName(), 0, text(TextIds::CsvCannotRead) };
        return false;
    }
    // The file is decoded as UTF-8 whatever it holds.
    return Parse(QString::fromUtf8(file.readAll()), fileName, profile, problem);
}
