#include "workspace/TConsoleUserInterface.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Nobody can answer a question without a window: take the choice that changes nothing.
TMessageResult NonCommittalAnswer(TMessageButtons buttons)
{
    switch (buttons) {
    case TMessageButtons::Ok:
        return TMessageResult::Ok;
    case TMessageButtons::OkCancel:
    case TMessageButtons::YesNoCancel:
    case TMessageButtons::RetryCancel:
        return TMessageResult::Cancel;
    case TMessageButtons::YesNo:
        return TMessageResult::No;
    case TMessageButtons::AbortRetryIgnore:
        return TMessageResult::Abort;
    }
    Q_UNREACHABLE();
    return TMessageResult::Cancel;
}

} // namespace

TMessageResult TConsoleUserInterface::ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption)
{
    const QString line = caption.isEmpty() ? text : caption + u": "_s + text;
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
    return NonCommittalAnswer(flags.Buttons);
}

// Without a window nothing is opened, and there is nothing to complain about.
bool TConsoleUserInterface::OpenExternally(const QUrl &) { return true; }
