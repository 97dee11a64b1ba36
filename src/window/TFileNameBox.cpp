#include "window/TFileNameBox.h"

#include <QFocusEvent>

TFileNameBox::TFileNameBox(QWidget *parent)
    : QLineEdit(parent)
{
    // A file named in the box (by Browse or the command line) must not look like the
    // invitation, whatever the box showed before.
    connect(this, &QLineEdit::textChanged, this, [this] { ShowAsPlaceholder(ShowsPlaceholder()); });
}

void TFileNameBox::SetPlaceholder(const QString &placeholder)
{
    const bool showing = ShowsPlaceholder() && !FPlaceholder.isEmpty();
    FPlaceholder = placeholder;
    if (showing)
        setText(placeholder);
}

void TFileNameBox::Enter()
{
    if (ShowsPlaceholder())
        clear();
}

void TFileNameBox::Exit()
{
    if (text().isEmpty())
        setText(FPlaceholder);
}

void TFileNameBox::focusInEvent(QFocusEvent *event)
{
    Enter();
    QLineEdit::focusInEvent(event);
}

void TFileNameBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A box losing the focus to its own context menu is still being edited.
    if (event->reason() != Qt::PopupFocusReason)
        Exit();
}

void TFileNameBox::ShowAsPlaceholder(bool placeholder)
{
    QFont boxFont = font();
    boxFont.setItalic(placeholder);
    setFont(boxFont);
    QPalette colours = palette();
    const QPalette standard;
    colours.setColor(QPalette::Text, standard.color(placeholder ? QPalette::PlaceholderText : QPalette::Text));
    setPalette(colours);
}
