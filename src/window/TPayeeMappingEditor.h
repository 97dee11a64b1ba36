#pragma once

#include <QStringList>
#include <QTableWidget>

// The payee mapping table: "Original" and "New value" columns, one row per "pattern=new
// value" line. The last row is always empty, so typing into it appends an entry. A few dozen
// rows at most, hence plain table items.
class TPayeeMappingEditor final : public QTableWidget
{
    Q_OBJECT

public:
    explicit TPayeeMappingEditor(QWidget *parent = nullptr);

    void SetLines(const QStringList &lines);
    // Rows with neither a pattern nor a new value are left out.
    QStringList Lines() const;
    // Keeps what is typed in an open cell editor.
    void CommitPendingEdit();
    void Retranslate();

Q_SIGNALS:
    // The focus went from the table (or one of its cell editors) to another control.
    void FocusLeft();

private:
    void KeepOneEmptyRowAtTheEnd();
    bool RowIsEmpty(int row) const;
    bool Owns(const QWidget *widget) const;
};
