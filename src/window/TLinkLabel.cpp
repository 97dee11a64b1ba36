/*
 * Turns a label into a link that emits Activated on a left click released inside it, or on Space,
 * Return or Enter while it has the focus, and restyles its font whenever hover or focus changes.
 */
#include "window/TLinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString &text, TLook look, QWidget *parent)
    : QLabel(text, parent)
    , FLook(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Plain labels keep the ordinary text colour; the two link looks take the palette's link
    // colour.
    if (look != TLook::Plain) {
        QPalette linkColours = palette();
        linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
        setPalette(linkColours);
    }
    ShowHighlight();
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    FHovered = true;
    ShowHighlight();
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    FHovered = false;
    ShowHighlight();
    QLabel::leaveEvent(event);
}

void TLinkLabel::focusInEvent(QFocusEvent *event)
{
    ShowHighlight();
    QLabel::focusInEvent(event);
}

void TLinkLabel::focusOutEvent(QFocusEvent *event)
{
    ShowHighlight();
    QLabel::focusOutEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the label before its release does not activate it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Activated();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT Activated();
        // Returns without calling the base class, so the key goes no further.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TLinkLabel::ShowHighlight()
{
    const bool highlighted = FHovered || hasFocus();
    QFont look = font();
    switch (FLook) {
    case TLook::BoldLink:
        look.setBold(true);
        look.setUnderline(highlighted);
        break;
    case TLook::UnderlinedLink:
        look.setUnderline(true);
        look.setBold(highlighted);
        break;
    case TLook::Plain:
        // Hovering leaves a plain label as it is; only the focus underlines it.
        look.setUnderline(hasFocus());
        break;
    }
    setFont(look);
}
