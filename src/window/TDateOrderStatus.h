#pragma once

#include "workspace/TDateOrderEvidence.h"

#include <QWidget>

class QLabel;
class QPushButton;

// In the status bar after a load: which order of day, month and year the dates were read in
// and why, with a button to read them the other way round when every date fits both orders.
class TDateOrderStatus final : public QWidget
{
    Q_OBJECT

public:
    explicit TDateOrderStatus(QWidget *parent = nullptr);

    // Hidden while there is nothing to say (no transactions).
    void ShowEvidence(const TDateOrderEvidence &evidence, bool hasTransactions);
    void Retranslate();

    static QString Text(const TDateOrderEvidence &evidence);
    static QString OrderName(const QString &order);

Q_SIGNALS:
    void ReadOtherWayClicked();

private:
    QLabel *FText;
    QPushButton *FOtherWay;
    TDateOrderEvidence FEvidence;
};
