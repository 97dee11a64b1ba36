#include "window/TElidedLabel.h"

#include <QPainter>
#include <QStyle>

QSize TElidedLabel::minimumSizeHint() const
{
    // Any width will do: the text gives way rather than pushing its neighbours out.
    return { 0, QLabel::minimumSizeHint().height() };
}

QString TElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
        isEnabled(), ShownText(), foregroundRole());
}
