#pragma once

#include <QString>
#include <QUrl>

#include <optional>

enum class TMessageIcon
{
    None,
    Information,
    Warning,
    Error,
    Question,
};

enum class TMessageButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
};

// The button that closed a message box, numbered as the toolkit numbers them.
enum class TMessageResult
{
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

struct TMessageBoxFlags
{
    TMessageBoxFlags(TMessageIcon icon = TMessageIcon::None, TMessageButtons buttons = TMessageButtons::Ok,
        std::optional<TMessageResult> defaultButton = std::nullopt)
        : Icon(icon)
        , Buttons(buttons)
        , DefaultButton(defaultButton)
    {
    }

    TMessageIcon Icon;
    TMessageButtons Buttons;
    // The button that Enter presses; without one, the toolkit's choice (the first).
    std::optional<TMessageResult> DefaultButton;
};

// How the core reaches the user. The core has no windows: a windowed program installs an
// implementation with message boxes and the desktop's opener; without one, messages go to
// standard error and nothing is opened.
class IUserInterface
{
public:
    virtual ~IUserInterface() = default;

    // Modal message box owned by the application.
    virtual TMessageResult ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption) = 0;
    // Hands a local file, folder or web address to the desktop's opener; false when the
    // desktop did not take it.
    virtual bool OpenExternally(const QUrl &target) = 0;
};
