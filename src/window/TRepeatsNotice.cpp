#include "window/TRepeatsNotice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

TRepeatsNotice::TRepeatsNotice(QWidget *parent)
    : QFrame(parent)
    , FText(new QLabel)
    , FUntick(new QPushButton)
{
    setObjectName(QStringLiteral("paRepeats"));
    FUntick->setObjectName(QStringLiteral("btUntickRepeats"));
    setFrameShape(QFrame::StyledPanel);
    // The grid marks repeated rows in the same colour.
    setAutoFillBackground(true);
    QPalette notice = palette();
    notice.setColor(QPalette::Window, RepeatColour());
    notice.setColor(QPalette::WindowText, QColor(Qt::black));
    setPalette(notice);
    FText->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(FText, 1);
    layout->addWidget(FUntick);
    connect(FUntick, &QPushButton::clicked, this, &TRepeatsNotice::UntickClicked);
    hide();
    Retranslate();
}

QColor TRepeatsNotice::RepeatColour() { return { 255, 236, 179 }; }

void TRepeatsNotice::ShowRepeats(qsizetype repeats, bool anyTicked)
{
    FRepeats = repeats;
    FUntick->setEnabled(anyTicked);
    Retranslate();
    setVisible(repeats > 0);
}

void TRepeatsNotice::Retranslate()
{
    FText->setText(FRepeats == 1
            ? TTranslatableTexts::Text(TextIds::RepeatsNoticeOne)
            : TTranslatableTexts::Text(TextIds::RepeatsNoticeMany).arg(QLocale().toString(FRepeats)));
    FUntick->setText(TTranslatableTexts::Text(TextIds::UntickRepeats));
}
