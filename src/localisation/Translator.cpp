/*
 * Creates one process-wide translator on its first call, named with whatever SetTranslatorAppName
 * set before then, and lets callers put more search folders in front.
 */
#include "localisation/Translator.h"

#include <QCoreApplication>

namespace {

QString &TranslatorAppName()
{
    static QString name;
    return name;
}

} // namespace

void SetTranslatorAppName(const QString &name) { TranslatorAppName() = name; }

TMorvaneTranslator &Translator()
{
    static TMorvaneTranslator translator(TranslatorAppName());
    // The lambda runs once, during the first call, so the folder and language are set before any
    // caller gets the translator.
    static const bool prepared = [] {
        translator.AppendPath(QCoreApplication::applicationDirPath());
        translator.SetLanguage(translator.GetDefaultAvailableLanguage());
        return true;
    }();
    Q_UNUSED(prepared);
    return translator;
}

TMorvaneTranslator &TranslatorAddPath(const QString &folder)
{
    TMorvaneTranslator &translator = Translator();
    translator.AddPathInFront(folder);
    return translator;
}
