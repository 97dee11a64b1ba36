#include "workspace/DesktopServices.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/UserInterface.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString &DefaultCaption()
{
    static QString caption;
    return caption;
}

// A target that names an existing file or folder, or that is not an address with a scheme
// ("https:", "mailto:"), is a path. The opener always gets an absolute file address then, so
// a name that starts with "-" cannot be taken for an option.
QUrl TargetUrl(const QString &target)
{
    const QFileInfo file(target);
    if (!file.exists() && !target.startsWith(u'/')) {
        const QUrl address(target, QUrl::StrictMode);
        if (address.isValid() && !address.scheme().isEmpty())
            return address;
    }
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

} // namespace

void SetMessageCaption(const QString &caption) { DefaultCaption() = caption; }

QString MessageCaption() { return DefaultCaption(); }

TMessageResult ShowMessageBox(const QString &text, TMessageBoxFlags flags, const QString &caption)
{
    return UserInterface().ShowMessage(text, flags, caption.isEmpty() ? MessageCaption() : caption);
}

void ShellOpen(const QString &target)
{
    if (target.isEmpty())
        return;
    if (!UserInterface().OpenExternally(TargetUrl(target)))
        ShowMessageBox(TTranslatableTexts::Text(TextIds::MessageCannotOpen).arg(target),
            { TMessageIcon::Warning, TMessageButtons::Ok });
}
