/*
 * Lets the user map a CSV statement's columns to transaction roles and save the mapping as a
 * profile. The constructor builds the controls, finds the header line, fills each role box from
 * the header's columns, shows only the rows that suit the sign mode and previews the file. After
 * that, every change of a choice rebuilds a TCsvProfile from the controls with Profile() and runs
 * refreshPreview, which reads up to PreviewRows rows with it. Save is enabled only when every
 * needed role is chosen and nothing is refused or unreadable; saving writes the profile and
 * accepts the dialog, leaving its name in FSavedName.
 */
#include "window/TfmCsvMapping.h"

#include "helpers/DayNumber.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "readers/TCSVReader.h"
#include "readers/TCsvDocument.h"
#include "readers/TCsvProfileWriter.h"
#include "workspace/CsvIndicatorWords.h"
#include "workspace/TCsvProfileFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shorthand for a translated text.
QString text(const TTextId &id) { return TTranslatableTexts::Text(id); }

// The raw lines shown above the choices.
constexpr int RawLinesShown = 40;
// Caps both the preview's rows and the values scanned when guessing indicator words.
constexpr int PreviewRows = 200;
// Foreground of unreadable preview rows; it is the same colour as the problem label's style sheet
// in refreshPreview.
const QColor ProblemColour(0xC0, 0x10, 0x10);

QComboBox *roleBox(const char *name)
{
    auto *box = new QComboBox; // owned by the layout it goes into
    box->setObjectName(QLatin1StringView(name));
    return box;
}

// In and out words, typed "|"-separated as a profile writes them.
QLineEdit *wordsBox(const char *name)
{
    auto *edit = new QLineEdit; // owned by the layout it goes into
    edit->setObjectName(QLatin1StringView(name));
    edit->setPlaceholderText(text(TextIds::CsvMappingWordsHint));
    return edit;
}

// Item 0 is the empty entry that fillColumns puts first, meaning no column; an empty box reports
// -1. Both give an empty name.
QString chosenColumn(const QComboBox *box) { return box->currentIndex() <= 0 ? QString() : box->currentText(); }

// Splits on "|", trims each word and drops empty ones, so " Debit |Dr||" gives "Debit" and "Dr".
QStringList words(const QLineEdit *edit)
{
    QStringList found;
    for (const QString &word : edit->text().split(u'|'))
        if (!word.trimmed().isEmpty())
            found << word.trimmed();
    return found;
}

} // namespace

TfmCsvMapping::TfmCsvMapping(
    QByteArray bytes, const QString &fileName, QString profilesFolder, ICsvProfileNameDialog &names, QWidget *parent)
    : QDialog(parent)
    , FBytes(std::move(bytes))
    , FFileName(fileName)
    , FProfilesFolder(std::move(profilesFolder))
    , FNames(names)
{
    setObjectName(QStringLiteral("fmCsvMapping"));
    setWindowTitle(text(TextIds::CsvMappingTitle).arg(QFileInfo(fileName).fileName()));
    // The order matters. Profile() reads the controls, so they must exist first. The skip count
    // must be found before fillColumns reads the header, and the sign rows must be set before the
    // first preview.
    buildControls();
    showFoundHeader();
    fillColumns();
    showSignChoices();
    refreshPreview();
}

void TfmCsvMapping::buildControls()
{
    meRawLines = new QPlainTextEdit(this);
    meRawLines->setObjectName(QStringLiteral("meRawLines"));
    meRawLines->setReadOnly(true);
    meRawLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Shows the file's first RawLinesShown lines as read, so the user can count the lines above
    // the header.
    meRawLines->setPlainText(TCsvDocument::FirstLines(FBytes, RawLinesShown).join(u'\n'));

    edSkipLines = new QSpinBox(this);
    edSkipLines->setObjectName(QStringLiteral("edSkipLines"));
    // The skip count can only point at a line that the raw view shows.
    edSkipLines->setRange(0, RawLinesShown);
    ckEndAtBlank = new QCheckBox(text(TextIds::CsvMappingEndAtBlank), this);
    ckEndAtBlank->setObjectName(QStringLiteral("ckEndAtBlank"));
    cbDate = roleBox("cbDate");
    cbAmount = roleBox("cbAmount");
    cbIn = roleBox("cbIn");
    cbOut = roleBox("cbOut");
    cbPayee = roleBox("cbPayee");
    cbMemo = roleBox("cbMemo");
    cbDateFormat = roleBox("cbDateFormat");
    // Editable, so that a format that is not in the list can be typed; the first entry is the
    // translated Auto.
    cbDateFormat->setEditable(true);
    cbDateFormat->addItems({ text(TextIds::CsvMappingAuto), QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd"),
        QStringLiteral("dd.MM.yy"), QStringLiteral("d MMM yyyy") });
    cbDecimalMark = roleBox("cbDecimalMark");
    cbDecimalMark->addItems({ text(TextIds::CsvMappingAuto), QStringLiteral("."), QStringLiteral(",") });
    cbSignMode = roleBox("cbSignMode");
    // Each item carries its TSignMode as data and signMode() reads it back, so the order of the
    // items does not matter.
    cbSignMode->addItem(text(TextIds::CsvMappingSigned), int(TCsvProfile::TSignMode::Signed));
    cbSignMode->addItem(text(TextIds::CsvMappingInOut), int(TCsvProfile::TSignMode::InOut));
    cbSignMode->addItem(text(TextIds::CsvMappingIndicatorMode), int(TCsvProfile::TSignMode::Indicator));
    cbIndicator = roleBox("cbIndicator");
    edOutWhen = wordsBox("edOutWhen");
    edInWhen = wordsBox("edInWhen");

    auto *choices = new QFormLayout;
    // Kept so that showSignChoices can hide and show rows of the form.
    FChoices = choices;
    choices->addRow(text(TextIds::CsvMappingSkipLines), edSkipLines);
    choices->addRow(QString(), ckEndAtBlank);
    choices->addRow(text(TextIds::CsvMappingDate), cbDate);
    choices->addRow(text(TextIds::CsvMappingDateFormat), cbDateFormat);
    choices->addRow(text(TextIds::CsvMappingSignMode), cbSignMode);
    choices->addRow(text(TextIds::CsvMappingAmount), cbAmount);
    choices->addRow(text(TextIds::CsvMappingIn), cbIn);
    choices->addRow(text(TextIds::CsvMappingOut), cbOut);
    choices->addRow(text(TextIds::CsvMappingIndicator), cbIndicator);
    choices->addRow(text(TextIds::CsvMappingOutWhen), edOutWhen);
    choices->addRow(text(TextIds::CsvMappingInWhen), edInWhen);
    choices->addRow(text(TextIds::CsvMappingDecimalMark), cbDecimalMark);
    choices->addRow(text(TextIds::CsvMappingPayee), cbPayee);
    choices->addRow(text(TextIds::CsvMappingMemo), cbMemo);

    lvPreview = new QTableWidget(this);
    lvPreview->setObjectName(QStringLiteral("lvPreview"));
    // Six columns, matching the six cells that refreshPreview builds for each row.
    lvPreview->setColumnCount(6);
    lvPreview->setHorizontalHeaderLabels(
        { text(TextIds::CsvMappingRow), text(TextIds::CsvMappingDate), text(TextIds::CsvMappingAmount),
            text(TextIds::CsvMappingPayee), text(TextIds::CsvMappingMemo), text(TextIds::CsvMappingProblem) });
    lvPreview->verticalHeader()->hide();
    lvPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPreview->horizontalHeader()->setStretchLastSection(true);
    laProblem = new QLabel(this);
    laProblem->setObjectName(QStringLiteral("laProblem"));
    laProblem->setWordWrap(true);
    // Room for a reason and the row's text, so that neither is cut off.
    laProblem->setMinimumHeight(laProblem->fontMetrics().lineSpacing() * 3);

    auto *buttons = new QDialogButtonBox(this);
    btSaveProfile = buttons->addButton(text(TextIds::CsvMappingSave), QDialogButtonBox::AcceptRole);
    btSaveProfile->setObjectName(QStringLiteral("btSaveProfile"));
    QPushButton *btCancel = buttons->addButton(text(TextIds::CsvMappingCancel), QDialogButtonBox::RejectRole);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btSaveProfile, &QPushButton::clicked, this, &TfmCsvMapping::btSaveProfileClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    auto *rawColumn = new QVBoxLayout;
    rawColumn->addWidget(new QLabel(text(TextIds::CsvMappingRawLines), this));
    rawColumn->addWidget(meRawLines);
    top->addLayout(rawColumn, 3);
    top->addLayout(choices, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(new QLabel(text(TextIds::CsvMappingPreview), this));
    layout->addWidget(lvPreview, 3);
    layout->addWidget(laProblem);
    layout->addWidget(buttons);
    resize(900, 640);

    // The sign mode and indicator boxes go through their own handlers, and each of those ends in a
    // preview.
    for (QComboBox *box : { cbDate, cbAmount, cbIn, cbOut, cbPayee, cbMemo, cbDecimalMark })
        connect(box, &QComboBox::currentIndexChanged, this, &TfmCsvMapping::refreshPreview);
    connect(cbSignMode, &QComboBox::currentIndexChanged, this, &TfmCsvMapping::cbSignModeChange);
    connect(cbIndicator, &QComboBox::currentIndexChanged, this, &TfmCsvMapping::cbIndicatorChange);
    for (QLineEdit *edit : { edOutWhen, edInWhen })
        connect(edit, &QLineEdit::textChanged, this, &TfmCsvMapping::refreshPreview);
    connect(cbDateFormat, &QComboBox::currentTextChanged, this, &TfmCsvMapping::refreshPreview);
    connect(ckEndAtBlank, &QCheckBox::toggled, this, &TfmCsvMapping::refreshPreview);
    // A new skip count can move the header, so the role boxes are refilled before the preview is
    // read.
    connect(edSkipLines, &QSpinBox::valueChanged, this, [this] {
        fillColumns();
        refreshPreview();
    });
}

// Where the header was found, so that the lines above it are counted as the file has them: a
// profile saved from here names that line.
void TfmCsvMapping::showFoundHeader()
{
    const int headerLine = TCsvDocument(FBytes, Profile()).HeaderLine();
    const QSignalBlocker quiet(edSkipLines);
    edSkipLines->setValue(qMax(0, headerLine - 1));
}

// The header's texts (or "#1", "#2"...) to choose each role from; a choice whose column the new
// header still has stays.
void TfmCsvMapping::fillColumns()
{
    // A preview of zero rows, used only for its column names.
    const QStringList columns = TCsvPreview::Of(FBytes, Profile(), 0).Columns;
    for (QComboBox *box : { cbDate, cbAmount, cbIn, cbOut, cbIndicator, cbPayee, cbMemo }) {
        const QSignalBlocker quiet(box);
        const QString chosen = box->currentText();
        box->clear();
        box->addItem(QString());
        box->addItems(columns);
        // findText gives -1 when the old choice is no longer a column, and qMax turns that into
        // the empty entry. The blocker stops each refill from firing a preview or the indicator
        // handler; callers refresh afterwards.
        box->setCurrentIndex(qMax(0, box->findText(chosen)));
    }
}

TCsvProfile TfmCsvMapping::Profile() const
{
    TCsvProfile profile;
    // A skip of 0 leaves the profile's default header setting; otherwise the header is the 1-based
    // line after the skipped ones.
    if (edSkipLines->value() > 0) {
        profile.Header = TCsvProfile::THeader::Line;
        profile.HeaderLine = edSkipLines->value() + 1;
    }
    if (ckEndAtBlank->isChecked())
        profile.End = TCsvProfile::TEnd::Blank;
    profile.SignMode = signMode();
    const bool inOut = profile.SignMode == TCsvProfile::TSignMode::InOut;
    profile.Column(TCsvRole::Date) = chosenColumn(cbDate);
    // The columns of the other sign modes are left empty, so a profile names only the columns its
    // mode reads.
    profile.Column(TCsvRole::Amount) = inOut ? QString() : chosenColumn(cbAmount);
    profile.Column(TCsvRole::In) = inOut ? chosenColumn(cbIn) : QString();
    profile.Column(TCsvRole::Out) = inOut ? chosenColumn(cbOut) : QString();
    if (profile.SignMode == TCsvProfile::TSignMode::Indicator) {
        profile.Column(TCsvRole::Indicator) = chosenColumn(cbIndicator);
        profile.OutWhen = words(edOutWhen);
        profile.InWhen = words(edInWhen);
    }
    profile.Column(TCsvRole::Payee) = chosenColumn(cbPayee);
    profile.Column(TCsvRole::Memo) = chosenColumn(cbMemo);
    // A format is set unless the box shows its Auto entry. Typing into the editable box can change
    // its text while its index stays 0, and that text then counts as a format.
    if (cbDateFormat->currentIndex() != 0 || cbDateFormat->currentText() != text(TextIds::CsvMappingAuto))
        profile.DateFormat = cbDateFormat->currentText().trimmed();
    if (cbDecimalMark->currentIndex() > 0)
        profile.DecimalMark = cbDecimalMark->currentText().front();
    return profile;
}

TCsvProfile::TSignMode TfmCsvMapping::signMode() const
{
    return TCsvProfile::TSignMode(cbSignMode->currentData().toInt());
}

void TfmCsvMapping::showSignChoices()
{
    const TCsvProfile::TSignMode mode = signMode();
    // The amount is read in Signed and Indicator modes alike.
    FChoices->setRowVisible(cbAmount, mode != TCsvProfile::TSignMode::InOut);
    for (QWidget *choice : { cbIn, cbOut })
        FChoices->setRowVisible(choice, mode == TCsvProfile::TSignMode::InOut);
    for (QWidget *choice : std::initializer_list<QWidget *> { cbIndicator, edOutWhen, edInWhen })
        FChoices->setRowVisible(choice, mode == TCsvProfile::TSignMode::Indicator);
}

void TfmCsvMapping::cbSignModeChange()
{
    showSignChoices();
    // On switching to Indicator with no indicator column, tries the columns in order and picks the
    // first whose values Guess recognises. Setting the index fires cbIndicatorChange, which fills
    // the words and previews, so returning avoids a second preview. If no column fits, only the
    // preview runs.
    if (signMode() == TCsvProfile::TSignMode::Indicator && cbIndicator->currentIndex() <= 0) {
        const TCsvProfile profile = Profile();
        for (int column = 1; column < cbIndicator->count(); ++column) {
            if (TCsvIndicatorWords::Guess(
                    TCsvIndicatorWords::ColumnValues(FBytes, profile, cbIndicator->itemText(column), PreviewRows))) {
                // Fills the words and shows the rows.
                cbIndicator->setCurrentIndex(column);
                return;
            }
        }
    }
    refreshPreview();
}

void TfmCsvMapping::cbIndicatorChange()
{
    const QStringList values
        = TCsvIndicatorWords::ColumnValues(FBytes, Profile(), chosenColumn(cbIndicator), PreviewRows);
    // Words are replaced only when a guess is found. The blockers stop each setText from
    // previewing, so one preview follows.
    if (const std::optional<TCsvIndicatorWords> guessed = TCsvIndicatorWords::Guess(values)) {
        const QSignalBlocker quietOut(edOutWhen);
        const QSignalBlocker quietIn(edInWhen);
        edOutWhen->setText(guessed->Out.join(u'|'));
        edInWhen->setText(guessed->In.join(u'|'));
    }
    refreshPreview();
}

QString TfmCsvMapping::missingChoice() const
{
    // The date is always needed. The other needed roles depend on the mode: the amount for Signed,
    // the in and out columns for InOut, and the amount and indicator for Indicator. The first
    // unchosen one in that order is named.
    std::vector<std::pair<const QComboBox *, TTextId>> needed { { cbDate, TextIds::CsvMappingDate } };
    switch (signMode()) {
    case TCsvProfile::TSignMode::Signed:
        needed.emplace_back(cbAmount, TextIds::CsvMappingAmount);
        break;
    case TCsvProfile::TSignMode::InOut:
        needed.insert(needed.end(), { { cbIn, TextIds::CsvMappingIn }, { cbOut, TextIds::CsvMappingOut } });
        break;
    case TCsvProfile::TSignMode::Indicator:
        needed.insert(
            needed.end(), { { cbAmount, TextIds::CsvMappingAmount }, { cbIndicator, TextIds::CsvMappingIndicator } });
        break;
    }
    for (const auto &[box, caption] : needed)
        if (box->currentIndex() <= 0)
            return text(caption);
    return {};
}

void TfmCsvMapping::refreshPreview()
{
    FPreview = TCsvPreview::Of(FBytes, Profile(), PreviewRows);
    lvPreview->setRowCount(int(FPreview.Rows.size()));
    const QLocale locale;
    for (int i = 0; i < int(FPreview.Rows.size()); ++i) {
        const TCsvPreview::TRow &row = FPreview.Rows[std::size_t(i)];
        // A row with a reason is unreadable: its date and amount cells stay blank, the reason
        // fills the last column and every cell turns red.
        const bool readable = row.Reason.isEmpty();
        const QStringList cells {
            QString::number(row.Line),
            readable ? locale.toString(DateFromDayNumber(row.Values.Date), QLocale::ShortFormat) : QString(),
            readable ? locale.toString(row.Values.Amount, 'f', 2) : QString(),
            row.Values.Payee,
            row.Values.Memo,
            readable ? QString() : row.Reason,
        };
        for (int column = 0; column < int(cells.size()); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column)); // owned by the table
            if (!readable)
                item->setForeground(ProblemColour);
            lvPreview->setItem(i, column, item);
        }
    }
    lvPreview->resizeColumnsToContents();

    // A choice not made yet is no fault of the file.
    if (const QString missing = missingChoice(); !missing.isEmpty()) {
        laProblem->setText(text(TextIds::CsvMappingChooseColumn).arg(missing));
        laProblem->setStyleSheet(QString());
        btSaveProfile->setEnabled(false);
        return;
    }
    QString problem;
    // A refusal of the whole file is shown in preference to the first unreadable row.
    if (FPreview.Refused.IsSet())
        problem = FPreview.Refused.Reason;
    else if (const TCsvPreview::TRow *first = FPreview.FirstProblem()) {
        problem = TCsvRejectedRow { first->Line, first->Text, first->Reason }.Message();
        // The red row in sight, however far down the file it is: the table lays out its new
        // rows first, so that it can scroll that far.
        lvPreview->doItemsLayout();
        // The row's position in the table is its offset in Rows, found from the pointer.
        lvPreview->scrollToItem(lvPreview->item(int(first - FPreview.Rows.data()), 0));
    }
    laProblem->setText(problem.isEmpty() ? text(TextIds::CsvMappingAllRead) : problem);
    laProblem->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #c01010;"));
    // Both conditions must hold: nothing refused, and no unreadable row among those previewed.
    btSaveProfile->setEnabled(!FPreview.Refused.IsSet() && FPreview.FirstProblem() == nullptr);
}

void TfmCsvMapping::btSaveProfileClick()
{
    // Suggests the file's name up to its last dot: "bank.march.csv" gives "bank.march".
    const std::optional<QString> name = FNames.AskProfileName(this, QFileInfo(FFileName).completeBaseName());
    // A cancelled or blank name leaves the dialog open.
    if (!name || name->trimmed().isEmpty())
        return;
    TCsvProfile profile = Profile();
    profile.Name = name->trimmed();
    // The header line marks the bank's files from now on.
    if (!FPreview.Columns.isEmpty() && profile.Header != TCsvProfile::THeader::None)
        profile.MatchHeader = FPreview.Columns.join(QLatin1Char(FPreview.Delimiter)) + u'*';
    // Asks before replacing a profile of that name and says why when it cannot be written.
    if (TCsvProfileFolder(FProfilesFolder)
            .Write(profile.Name + QStringLiteral(".csvmap"), TCsvProfileWriter::Text(profile).toUtf8())
            .isEmpty())
        return;
    // SavedProfileName reads this after the dialog closes.
    FSavedName = profile.Name;
    accept();
}
