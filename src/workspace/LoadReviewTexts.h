#pragma once

#include <QString>

#include <vector>

struct TLoadedFile;

// What the status bar says about the files just loaded: one sentence for each file that gave
// nothing to convert or less than it holds (empty, not a statement, cut off, without
// transactions, unreadable), nothing for the others.
QString LoadProblemsText(const std::vector<TLoadedFile> &files);
