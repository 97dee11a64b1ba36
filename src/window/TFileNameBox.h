#pragma once

#include <QLineEdit>

// The file box: while empty and without the focus it shows an invitation as its ordinary text,
// which the window compares against to tell that no file is named. The invitation, and only
// it, is grey and italic.
class TFileNameBox final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFileNameBox(QWidget *parent = nullptr);

    bool ShowsPlaceholder() const { return text() == FPlaceholder; }
    const QString &Placeholder() const { return FPlaceholder; }
    // A box that shows the old invitation shows the new one.
    void SetPlaceholder(const QString &placeholder);

    // The box gets the focus: the invitation gives way to what the user types.
    void Enter();
    // The box loses the focus: an empty box invites again.
    void Exit();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ShowAsPlaceholder(bool placeholder);

    QString FPlaceholder;
};
