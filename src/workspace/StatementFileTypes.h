#pragma once

#include <QString>
#include <QStringList>

// The kinds of statement the program reads, by file extension: one list for what loads and for
// what the open dialog shows, so that the dialog never hides a file the program would read.

// True when the file's extension (any letter case) names a statement type the program reads.
bool IsStatementFileName(const QString &fileName);

// The open dialog's filters in Qt's form: every statement type first, then one filter per type,
// then every file. Both letter cases of each extension are listed (names differ in case on
// Linux).
QStringList OpenDialogFilters();
