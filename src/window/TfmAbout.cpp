#include "window/TfmAbout.h"

#include "helpers/Clock.h"
#include "workspace/DesktopServices.h"
#include "window/ProgramIcon.h"
#include "workspace/TMyApp.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize ClientSize(334, 190);
constexpr int PictureSize = 48;

void makeBold(QWidget *widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
}

enum class TLinkLook
{
    // Blue and bold, underlined while the mouse is over it.
    Link,
    // Looks like any label; only the hand cursor tells that it opens something.
    Plain,
};

// A label that opens an address when clicked: its link target, or its own text when it has
// none.
class TLinkLabel final : public QLabel
{
public:
    TLinkLabel(const QString &text, const QString &target, TLinkLook look, QWidget *parent)
        : QLabel(text, parent)
        , FTarget(target)
        , FLook(look)
    {
        setCursor(Qt::PointingHandCursor);
        if (FLook == TLinkLook::Plain)
            return;
        makeBold(this);
        QPalette linkColours = palette();
        linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
        setPalette(linkColours);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        SetUnderline(true);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        SetUnderline(false);
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            ShellOpen(FTarget.isEmpty() ? text() : FTarget);
        QLabel::mouseReleaseEvent(event);
    }

private:
    void SetUnderline(bool underline)
    {
        if (FLook == TLinkLook::Plain)
            return;
        QFont changed = font();
        changed.setUnderline(underline);
        setFont(changed);
    }

    QString FTarget;
    TLinkLook FLook;
};

// "© 2008–2026 Halverd", or a single year while the first year lasts.
QString copyrightLine(int firstYear)
{
    const int thisYear = Today().year();
    const QString years = firstYear == thisYear ? QString::number(firstYear)
                                                : QStringLiteral("%1\u2013%2").arg(firstYear).arg(thisYear);
    return QStringLiteral("\u00A9 ") + years + QStringLiteral(" Halverd");
}

} // namespace

TfmAbout::TfmAbout(
    QWidget *parent, const QString &productName, const QString &version, const QString &productAddress, int firstYear)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(ClientSize);

    const QString makerAddress = MyApp().MakerURL;
    // All of them owned by the box.
    auto *copyright = new TLinkLabel(copyrightLine(firstYear), makerAddress, TLinkLook::Plain, this);
    copyright->setObjectName(QStringLiteral("laCopyright"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setPixmap(ProgramIcon().pixmap(QSize(PictureSize, PictureSize)));
    auto *name = new QLabel(productName, this);
    name->setObjectName(QStringLiteral("laProductName"));
    makeBold(name);
    auto *versionLabel = new QLabel(QStringLiteral("Version ") + version, this);
    versionLabel->setObjectName(QStringLiteral("laVersion"));
    QLabel *product
        = new TLinkLabel(productAddress, productAddress + QStringLiteral("?version=") + version, TLinkLook::Link, this);
    product->setObjectName(QStringLiteral("www"));
    QLabel *maker = new TLinkLabel(makerAddress, {}, TLinkLook::Link, this);
    maker->setObjectName(QStringLiteral("laMaker"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(0);
    layout->addWidget(copyright, 0, Qt::AlignRight);
    layout->addSpacing(4);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(versionLabel, 0, Qt::AlignHCenter);
    // The two addresses apart from the name and version above them.
    layout->addSpacing(6);
    layout->addWidget(product, 0, Qt::AlignHCenter);
    layout->addWidget(maker, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TfmAbout::ShowForm(
    QWidget *parent, const QString &productName, const QString &version, const QString &productAddress, int firstYear)
{
    // Qt centres a dialog on its parent when it first shows it.
    TfmAbout box(parent, productName, version, productAddress, firstYear);
    box.exec();
}
