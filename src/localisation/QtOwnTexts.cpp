/*
 * Keeps at most one Qt translator installed for Qt's own dialogs, replacing it whenever the
 * language code changes.
 */
#include "localisation/QtOwnTexts.h"

#include "localisation/TMorvaneTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

void UseQtOwnTexts(const QString &languageCode)
{
    static QString current;
    static std::unique_ptr<QTranslator> installed;
    // Repeated calls with the same code do nothing; the first call with an empty code also returns
    // here, since current starts empty.
    if (languageCode == current)
        return;
    current = languageCode;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // Codes use "-" ("en-ca") where QLocale expects "_".
    const QLocale locale(QString(languageCode).replace(u'-', u'_'));
    if (languageCode == TMorvaneTranslator::DefaultLanguage || locale.language() == QLocale::C)
        return;
    auto translator = std::make_unique<QTranslator>();
    // The translator is kept only when both loading and installing succeed; otherwise it is
    // destroyed on return and Qt's texts stay English.
    if (translator->load(
            locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        installed = std::move(translator);
}
