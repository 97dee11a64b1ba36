/*
 * Builds a coloured band holding a wrapping sentence and one button whose clicks are passed on as
 * ActionClicked; subclasses fill in the text and the button through the protected setters.
 */
#include "window/TGridNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TGridNotice::TGridNotice(const QString &name, const QString &buttonName, const QColor &colour, QWidget *parent)
    : QFrame(parent)
    , FText(new QLabel)
    , FAction(new QPushButton)
{
    setObjectName(QStringLiteral("pa") + name);
    FText->setObjectName(QStringLiteral("la") + name);
    FAction->setObjectName(buttonName);
    setFrameShape(QFrame::StyledPanel);
    // Without auto-fill the frame would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette notice = palette();
    notice.setColor(QPalette::Window, colour);
    // Dark themes draw light text, unreadable on the light band.
    notice.setColor(QPalette::WindowText, QColor(Qt::black));
    setPalette(notice);
    FText->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    // The sentence takes the spare width, leaving the button at its natural size on the right.
    layout->addWidget(FText, 1);
    layout->addWidget(FAction);
    connect(FAction, &QPushButton::clicked, this, &TGridNotice::ActionClicked);
    hide();
}

void TGridNotice::SetText(const QString &text) { FText->setText(text); }

void TGridNotice::SetActionText(const QString &text) { FAction->setText(text); }

void TGridNotice::SetActionEnabled(bool enabled) { FAction->setEnabled(enabled); }
