/*
 * Shows how the program settled the order of day, month and year in dates, with a button to read
 * them the other way. ShowEvidence stores the evidence and Retranslate builds both texts from it,
 * so after a language change only Retranslate needs to run again. The button's click is passed on
 * as ReadOtherWayClicked.
 */
#include "window/TDateOrderStatus.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TDateOrderStatus::TDateOrderStatus(QWidget *parent)
    : QWidget(parent)
    , FText(new QLabel)
    , FOtherWay(new QPushButton)
{
    setObjectName(QStringLiteral("paDateOrder"));
    FText->setObjectName(QStringLiteral("laDateOrder"));
    FOtherWay->setObjectName(QStringLiteral("btReadDatesOtherWay"));
    // The label and the button, created without a parent, become children of this widget through
    // the layout.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FText);
    layout->addWidget(FOtherWay);
    connect(FOtherWay, &QPushButton::clicked, this, &TDateOrderStatus::ReadOtherWayClicked);
    // Hidden until ShowEvidence reports that there are transactions.
    hide();
}

void TDateOrderStatus::ShowEvidence(const TDateOrderEvidence &evidence, bool hasTransactions)
{
    FEvidence = evidence;
    Retranslate();
    setVisible(hasTransactions);
}

void TDateOrderStatus::Retranslate()
{
    FText->setText(Text(FEvidence));
    // The button names the order it would switch to, not the current one.
    FOtherWay->setText(
        TTranslatableTexts::Text(TextIds::ReadDatesAs).arg(OrderName(TDateOrderEvidence::OtherOrder(FEvidence.Order))));
    // It shows only when the evidence allows the other reading.
    FOtherWay->setVisible(FEvidence.CanReadOtherWay());
}

QString TDateOrderStatus::Text(const TDateOrderEvidence &evidence)
{
    using R = TDateOrderEvidence::TReason;
    const QString order = OrderName(evidence.Order);
    switch (evidence.Reason) {
    case R::NoDatesRead:
        return TTranslatableTexts::Text(TextIds::DateOrderFixed);
    case R::Settled:
        return TTranslatableTexts::Text(TextIds::DateOrderSettled)
            .arg(order, evidence.DateText, QString::number(evidence.Row));
    case R::Unambiguous:
        return TTranslatableTexts::Text(TextIds::DateOrderUnambiguous).arg(order);
    case R::Regional:
        return TTranslatableTexts::Text(TextIds::DateOrderRegional).arg(order);
    case R::Kept:
        return TTranslatableTexts::Text(TextIds::DateOrderKept).arg(order);
    }
    // Reached only for a reason value outside the listed ones, which leaves the status blank.
    return {};
}

QString TDateOrderStatus::OrderName(const QString &order)
{
    if (order == QLatin1StringView("d/m/y"))
        return TTranslatableTexts::Text(TextIds::DateOrderDayFirst);
    if (order == QLatin1StringView("y/m/d"))
        return TTranslatableTexts::Text(TextIds::DateOrderYearFirst);
    // Any order other than these two is named month first.
    return TTranslatableTexts::Text(TextIds::DateOrderMonthFirst);
}
