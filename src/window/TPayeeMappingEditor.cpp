/*
 * Edits payee mapping lines as a two-column table. SetLines splits each line at its first '=' into
 * the original and new-value cells, and Lines joins every row that is not empty back the same way.
 * After a cell edit or a SetLines call, a blank row is added when the last row holds text, so one
 * empty row always waits at the end.
 */
#include "window/TPayeeMappingEditor.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QApplication>
#include <QHeaderView>

namespace {

enum TMappingColumn
{
    mcOriginal,
    mcNewValue,
    mcCount
};

// Cells that were never set have no item, and they read as empty text.
QString cellText(const QTableWidget &table, int row, int column)
{
    const QTableWidgetItem *cell = table.item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace

TPayeeMappingEditor::TPayeeMappingEditor(QWidget *parent)
    : QTableWidget(0, mcCount, parent)
{
    Retranslate();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::itemChanged, this, [this] { KeepOneEmptyRowAtTheEnd(); });
    // Watches focus across the whole application, so leaving from an open cell editor, which is a
    // child of the table, also emits FocusLeft.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (Owns(old) && !Owns(now))
            Q_EMIT FocusLeft();
    });
    KeepOneEmptyRowAtTheEnd();
}

void TPayeeMappingEditor::Retranslate()
{
    setHorizontalHeaderLabels({ TTranslatableTexts::Text(TextIds::ColumnPayeeOriginal),
        TTranslatableTexts::Text(TextIds::ColumnPayeeNewValue) });
}

void TPayeeMappingEditor::SetLines(const QStringList &lines)
{
    // Blocks signals so that each item set here does not fire itemChanged and append rows while
    // the list is still being filled.
    const QSignalBlocker quiet(this);
    setRowCount(0);
    for (const QString &line : lines) {
        // A line without '=' becomes a pattern with an empty new value. For example, "a=b=c"
        // splits into "a" and "b=c".
        const qsizetype equals = line.indexOf(u'=');
        const int row = rowCount();
        insertRow(row);
        setItem(row, mcOriginal, new QTableWidgetItem(equals < 0 ? line : line.left(equals)));
        setItem(row, mcNewValue, new QTableWidgetItem(equals < 0 ? QString() : line.mid(equals + 1)));
    }
    KeepOneEmptyRowAtTheEnd();
}

QStringList TPayeeMappingEditor::Lines() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        if (!RowIsEmpty(row))
            lines << cellText(*this, row, mcOriginal) + u'=' + cellText(*this, row, mcNewValue);
    }
    return lines;
}

void TPayeeMappingEditor::CommitPendingEdit()
{
    QWidget *editor = QApplication::focusWidget();
    // Nothing is committed unless a cell is being edited and the focus is inside one of the
    // table's editors rather than on the table itself.
    if (state() != QAbstractItemView::EditingState || editor == this || !Owns(editor))
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TPayeeMappingEditor::KeepOneEmptyRowAtTheEnd()
{
    if (rowCount() == 0 || !RowIsEmpty(rowCount() - 1)) {
        const QSignalBlocker quiet(this);
        insertRow(rowCount());
    }
}

bool TPayeeMappingEditor::RowIsEmpty(int row) const
{
    return cellText(*this, row, mcOriginal).isEmpty() && cellText(*this, row, mcNewValue).isEmpty();
}

bool TPayeeMappingEditor::Owns(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}
