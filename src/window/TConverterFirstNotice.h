#pragma once

#include <QDialog>

// The notice shown on the first run on a machine: what to set before the first conversion,
// with a button that opens the online guide.
class TConverterFirstNotice final : public QDialog
{
    Q_OBJECT

public:
    // A notice sized after `mainWindow` (which may be null) and owned by it until freed.
    explicit TConverterFirstNotice(QWidget *mainWindow);

    // Shows a notice modally over `mainWindow` and frees it when it closes.
    static void Show(QWidget *mainWindow);

    // The notice's text, as the HTML the view is given.
    static QString Html();

    // "Open guide": opens the manual and leaves the notice open.
    void OpenGuideClick();
};
