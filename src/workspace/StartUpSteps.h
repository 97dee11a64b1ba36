#pragma once

#include <QString>

// Start-up steps that the window and the quiet conversion share. Both settings stores must be
// assigned first.

// Marks the first start on this machine ("installed" := today's day number) and tells whether
// this is it.
bool MarkFirstRun();

// Switches the translator to the stored "language" when it differs from the current one.
void ApplyStoredLanguage();

// A data folder beside the company settings file, created when missing; ends with "/".
QString CompanyDataFolder(const QString &sub);

// The database of the conversion memory, in the program's data folder.
QString ConversionMemoryFile();
