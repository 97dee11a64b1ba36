#pragma once

#include "localisation/ITranslatable.h"

#include <QString>
#include <QStringList>

#include <functional>

// The conversion without a window: "[--report] [--new-only] [--] [profile] input-file
// [input-file ...] output.qif" with
// the settings the last windowed run stored. It stands in for the main window's hidden
// start, so it takes part in translation under the main window's section, which puts its
// messages into the user's language. Nothing is written back to the settings except the
// "installed" mark of a first run.
class TQuietConversion final : public ITranslatable
{
public:
    enum TExitCode { ecConverted = 0, ecCannotSave = 1, ecReadBackFailed = 3 };

    TQuietConversion();
    ~TQuietConversion() override;
    TQuietConversion(const TQuietConversion &) = delete;
    TQuietConversion &operator=(const TQuietConversion &) = delete;

    // `arguments` excludes the program itself. With "--report" first, the summary goes to
    // `report` (see TConversionReport) and the written file is read back.
    TExitCode Run(const QStringList &arguments, const std::function<void(const QByteArray &)> &report);

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;
};
