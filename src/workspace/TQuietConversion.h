#pragma once

#include "localisation/ITranslatable.h"

#include <QString>
#include <QStringList>

// The conversion without a window: "[profile] input-file [input-file ...] output.qif" with
// the settings the last windowed run stored. It stands in for the main window's hidden
// start, so it takes part in translation under the main window's section, which puts its
// messages into the user's language. Nothing is written back to the settings except the
// "installed" mark of a first run.
class TQuietConversion final : public ITranslatable
{
public:
    enum TExitCode { ecConverted = 0, ecCannotSave = 1 };

    TQuietConversion();
    ~TQuietConversion() override;
    TQuietConversion(const TQuietConversion &) = delete;
    TQuietConversion &operator=(const TQuietConversion &) = delete;

    // `arguments` excludes the program itself.
    TExitCode Run(const QStringList &arguments);

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;
};
