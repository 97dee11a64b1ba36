#pragma once

#include <QString>

// Makes Qt's own texts (the buttons of message boxes, the file and input dialogs) follow the
// chosen language, from the translations the system's Qt brings; they stay English for a
// language it brings none for, and for "default". Once per change of language is enough.
void UseQtOwnTexts(const QString &languageCode);
