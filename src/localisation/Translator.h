#pragma once

#include "localisation/TMorvaneTranslator.h"

#include <QString>

// The application name the process-wide translator is created with; call it before the first
// use of Translator().
void SetTranslatorAppName(const QString &name);

// The process-wide translator, created on first use: the executable's folder is its only
// search folder and its language the default available one. It lives until the program ends.
TMorvaneTranslator &Translator();

// Translator() after putting folder in front of its search folders (unless already there).
TMorvaneTranslator &TranslatorAddPath(const QString &folder);
