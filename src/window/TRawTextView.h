#pragma once

#include "workspace/TRawText.h"

#include <QAbstractScrollArea>
#include <QStringList>

// A read-only view of a statement file's text that paints only the lines on screen, so that
// a file of ten million lines shows and scrolls as fast as a short one. One scroll step is a
// line down or a character across; the font has a fixed pitch.
class TRawTextView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TRawTextView(QWidget *parent = nullptr);

    // Shows `text` from its first line and column.
    void SetText(TRawText text);
    void Clear();
    const TRawText &Text() const { return FText; }
    // The lines as far as they are on screen now, cut to the columns on screen.
    QStringList VisibleLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The columns on screen and where the first of them is drawn.
    struct TShownColumns
    {
        qsizetype First;
        qsizetype Count;
        qreal Left;
    };

    void updateScrollBars();
    TShownColumns shownColumns() const;
    qreal columnWidth() const;
    int rowHeight() const;

    TRawText FText;
};
