#pragma once

#include "window/TfmCsvMapping.h"

#include <QString>

class IMainWindowDialogs;
class QWidget;
class TConversionWorkspace;

// The program's question for a new profile's name: an input box.
class TWidgetsCsvProfileNameDialog : public ICsvProfileNameDialog
{
public:
    std::optional<QString> AskProfileName(QWidget *parent, const QString &proposal) override;
};

// What the window does after a CSV statement was loaded: a statement no profile fits opens the
// mapping window through `dialogs` and, once a profile is saved, is loaded with it; a statement whose profile
// was refused or whose bad row stopped the reading is explained in a message. Returns the
// status text for the rows a profile left out (empty when none).
QString ReviewCsvLoad(
    QWidget *window, TConversionWorkspace &workspace, const QString &profilesFolder, IMainWindowDialogs &dialogs);
