#pragma once

#include <QLabel>

// A label that stands for a link: the mouse or the keyboard (Tab to it, then Space or Enter)
// activates it. It shows that the mouse is over it, or that it has the focus, by its highlight.
class TLinkLabel final : public QLabel
{
    Q_OBJECT

public:
    enum class TLook
    {
        // In the link colour and bold; underlined as its highlight.
        BoldLink,
        // In the link colour and underlined; bold as its highlight.
        UnderlinedLink,
        // Like any label: only the hand cursor tells that it opens something; the focus
        // underlines it.
        Plain,
    };

    TLinkLabel(const QString &text, TLook look, QWidget *parent = nullptr);

Q_SIGNALS:
    void Activated();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowHighlight();

    TLook FLook;
    bool FHovered = false;
};
