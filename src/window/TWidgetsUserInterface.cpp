/*
 * Turns the core's toolkit-neutral message requests into QMessageBox calls and back again. IconOf,
 * ButtonsOf and ButtonOf map the TMessage enums onto Qt's, and ShowMessage runs the box modally
 * over the active window. ResultOf maps the pressed button back to a TMessageResult, and
 * OpenExternally hands addresses to QDesktopServices.
 */
#include "window/TWidgetsUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

QMessageBox::Icon IconOf(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::None:
        return QMessageBox::NoIcon;
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Error:
        return QMessageBox::Critical;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    }
    // Each enumerator returns above and the switch has no default, so a compiler can warn when one
    // is added; only a value outside the enum gets here.
    Q_UNREACHABLE();
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMessageButtons buttons)
{
    switch (buttons) {
    case TMessageButtons::Ok:
        return QMessageBox::Ok;
    case TMessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case TMessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    Q_UNREACHABLE();
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(TMessageResult result)
{
    switch (result) {
    case TMessageResult::Ok:
        return QMessageBox::Ok;
    case TMessageResult::Cancel:
        return QMessageBox::Cancel;
    case TMessageResult::Abort:
        return QMessageBox::Abort;
    case TMessageResult::Retry:
        return QMessageBox::Retry;
    case TMessageResult::Ignore:
        return QMessageBox::Ignore;
    case TMessageResult::Yes:
        return QMessageBox::Yes;
    case TMessageResult::No:
        return QMessageBox::No;
    }
    Q_UNREACHABLE();
    return QMessageBox::NoButton;
}

// Takes an int because QMessageBox::exec returns one.
TMessageResult ResultOf(int pressed)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return TMessageResult::Ok;
    case QMessageBox::Abort:
        return TMessageResult::Abort;
    case QMessageBox::Retry:
        return TMessageResult::Retry;
    case QMessageBox::Ignore:
        return TMessageResult::Ignore;
    case QMessageBox::Yes:
        return TMessageResult::Yes;
    case QMessageBox::No:
        return TMessageResult::No;
    default:
        // Any other value, Cancel included, becomes Cancel.
        return TMessageResult::Cancel;
    }
}

} // namespace

TMessageResult TWidgetsUserInterface::ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption)
{
    // activeWindow may be null when no window of the program has focus; the box is then a
    // top-level window.
    QMessageBox box(IconOf(flags.Icon), caption, text, ButtonsOf(flags.Buttons), QApplication::activeWindow());
    // Without a default button in the flags, QMessageBox picks its own.
    if (flags.DefaultButton)
        box.setDefaultButton(ButtonOf(*flags.DefaultButton));
    // A message during a long task waits for the user: it shows the ordinary pointer.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // The guard undoes the override on every way out of the function. Override cursors stack, so a
    // busy cursor set before the call comes back afterwards.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return ResultOf(box.exec());
}

// False when the desktop could not open the address.
bool TWidgetsUserInterface::OpenExternally(const QUrl &target) { return QDesktopServices::openUrl(target); }
