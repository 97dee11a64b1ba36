#include "window/TConvertedBeforeNotice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/TConvertedBefore.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

TConvertedBeforeNotice::TConvertedBeforeNotice(QWidget *parent)
    : QFrame(parent)
    , FText(new QLabel)
    , FTickAgain(new QPushButton)
{
    setObjectName(QStringLiteral("paConvertedBefore"));
    FText->setObjectName(QStringLiteral("laConvertedBefore"));
    FTickAgain->setObjectName(QStringLiteral("btTickConvertedAgain"));
    setFrameShape(QFrame::StyledPanel);
    // The grid marks the rows converted before in the same colour.
    setAutoFillBackground(true);
    QPalette notice = palette();
    notice.setColor(QPalette::Window, ConvertedColour());
    notice.setColor(QPalette::WindowText, QColor(Qt::black));
    setPalette(notice);
    FText->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(FText, 1);
    layout->addWidget(FTickAgain);
    connect(FTickAgain, &QPushButton::clicked, this, &TConvertedBeforeNotice::TickAgainClicked);
    hide();
    Retranslate();
}

QColor TConvertedBeforeNotice::ConvertedColour() { return { 207, 226, 243 }; }

void TConvertedBeforeNotice::ShowConvertedBefore(const TConvertedBefore &convertedBefore, bool anyUnticked)
{
    FCount = convertedBefore.Count();
    const auto &last = convertedBefore.Last();
    FLastDate = last ? last->When.date().toString(Qt::ISODate) : QString();
    FLastFile = last ? QFileInfo(last->Output).fileName() : QString();
    FTickAgain->setEnabled(anyUnticked);
    Retranslate();
    setVisible(FCount > 0);
}

void TConvertedBeforeNotice::Retranslate()
{
    const TTextId &text = FCount == 1 ? TextIds::ConvertedBeforeNoticeOne : TextIds::ConvertedBeforeNoticeMany;
    FText->setText(TTranslatableTexts::Text(text).arg(QLocale().toString(FCount), FLastDate, FLastFile));
    FTickAgain->setText(TTranslatableTexts::Text(TextIds::TickConvertedAgain));
}
