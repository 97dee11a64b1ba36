#pragma once

#include "localisation/ITranslatable.h"
#include "workspace/TReadBackResult.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TOutputFormat.h"

#include <QString>
#include <QStringList>

#include <functional>

class TConversionWorkspace;
struct TOutputSettings;

// The conversion without a window: "[--report] [--new-only] [--] [profile] input-file [input-file ...]
// output" with the settings the last windowed run stored; the output's extension (".qif",
// ".ofx", ".qfx", ".qbo") chooses the format. It stands in for the main window's hidden
// start, so it takes part in translation under the main window's section, which puts its
// messages into the user's language. Nothing is written back to the settings except the
// "installed" mark of a first run.
class TQuietConversion final : public ITranslatable
{
public:
    enum TExitCode
    {
        ecConverted = 0,
        ecCannotSave = 1,
        ecReadBackFailed = 3
    };

    TQuietConversion();
    ~TQuietConversion() override;
    TQuietConversion(const TQuietConversion &) = delete;
    TQuietConversion &operator=(const TQuietConversion &) = delete;

    // `arguments` excludes the program itself. With "--report" first, the summary goes to
    // `report` (see TConversionReport) and a QIF file is read back too.
    TExitCode Run(const QStringList &arguments, const std::function<void(const QByteArray &)> &report);

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

private:
    struct TSavedOutput
    {
        bool Written = false;
        TReadBackResult ReadBack;
        TOFXWriteNotes Notes;
    };
    // A QIF file is read back only when `checked`; an OFX-family file always is.
    static TSavedOutput save(TConversionWorkspace &workspace, const QString &fileName, const TOutputSettings &settings,
        TOutputFormat format, bool checked);
};
