#pragma once

#include "localisation/TTextId.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The process-wide values of every text listed in TextIds: each starts as the program's
// built-in English text and is overwritten whenever a translation pass over a window of its
// section carries its key (TMorvaneTranslator::Translate does this for every pass). A
// language without a line for a text leaves the text as it was. Never instantiated.
//
//     laHelpHint->setText(TTranslatableTexts::Text(TextIds::HintDefault));
//     header << TTranslatableTexts::Text(TextIds::ColumnAmount);
class TTranslatableTexts
{
public:
    TTranslatableTexts() = delete;

    // The current text; empty for an id that is not one of TextIds.
    static QString Text(const TTextId &id);
    // The program's own English text, as it stands before any translation.
    static QString BuiltInText(const TTextId &id);
    // Every text that has a built-in English text, in the program's order.
    static std::vector<TTextId> Ids();
    // Sets the text that section and key stand for (the section compared ignoring case), "\n"
    // in the value read as a line break; false, changing nothing, when they name no
    // translatable text.
    static bool Assign(QStringView section, quint16 key, const QString &value);

    // The short month names of the chosen language, January first, as dates shown to the user
    // spell them; empty while no language is chosen, and the regional settings' names apply.
    static const QStringList &ShortMonthNames();
    static void SetShortMonthNames(QStringList names);

private:
    friend class TScopedTranslatableTexts;

    using TTable = QHash<QString, QString>;
    static QString TableKey(QStringView section, quint16 key);
    static const TTable &BuiltInTable();
    static TTable &CurrentTable();
    static QStringList &CurrentShortMonthNames();
};
