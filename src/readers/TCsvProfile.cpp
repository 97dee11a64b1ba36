/*
 * Gives each column role its profile key, and a profile the name shown to the user.
 */
#include "readers/TCsvProfile.h"

#include <QFileInfo>

QString CsvRoleKey(TCsvRole role)
{
    // The entries must follow TCsvRole's order, because the role's value indexes this array of
    // CsvRoleCount keys.
    static const std::array<QString, CsvRoleCount> keys {
        QStringLiteral("Date"),
        QStringLiteral("Amount"),
        QStringLiteral("In"),
        QStringLiteral("Out"),
        QStringLiteral("Indicator"),
        QStringLiteral("Payee"),
        QStringLiteral("Memo"),
        QStringLiteral("Number"),
        QStringLiteral("Category"),
        QStringLiteral("Id"),
        QStringLiteral("Balance"),
        QStringLiteral("Currency"),
    };
    return keys[std::size_t(role)];
}

QString TCsvProfile::DisplayName() const { return Name.isEmpty() ? QFileInfo(FileName).completeBaseName() : Name; }
