#pragma once

#include "localisation/TTranslationRows.h"

#include <QAbstractTableModel>

#include <array>

// The translation editor's grid: the base language's text beside the value being translated,
// one row per line of the language file. Only the values of key rows are editable.
class TTranslationTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColumnOriginal,
        ColumnTranslation,
        ColumnCount,
    };

    explicit TTranslationTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetColumnTitle(Column column, const QString &title);
    // See TTranslationRows::Load.
    void Load(const std::optional<QStringList> &target, const std::optional<QStringList> &base);
    const TTranslationRows &Rows() const { return FRows; }

Q_SIGNALS:
    // The user changed a value (a load is no edit).
    void ValueEdited();

private:
    // A cell of this model: the item model tester also asks about the invalid index.
    bool IsCell(const QModelIndex &index) const;

    TTranslationRows FRows;
    std::array<QString, ColumnCount> FTitles;
};
