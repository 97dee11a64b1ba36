#pragma once

#include <QLabel>

// A one-line label that ends its text with "…" where it has less room than the text needs,
// instead of cutting it off in the middle of a word. Its text stays whole for assistive
// technology; only the painting shortens it.
class TElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // The text as painted at the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
