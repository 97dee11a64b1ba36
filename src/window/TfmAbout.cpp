#include "window/TfmAbout.h"

#include "helpers/Clock.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "window/ProgramIcon.h"
#include "window/TLinkLabel.h"
#include "workspace/DesktopServices.h"
#include "workspace/TMyApp.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The box cannot be resized, so everything in the layout below must fit in this size.
constexpr QSize ClientSize(334, 190);
constexpr int PictureSize = 48;

void makeBold(QWidget *widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
}

// The address is captured by value, and the label is the connection's context, so the connection
// ends with the label. Returns the same pointer, so a call can wrap the new label's construction.
TLinkLabel *opening(TLinkLabel *link, const QString &address)
{
    QObject::connect(link, &TLinkLabel::Activated, link, [address] { ShellOpen(address); });
    return link;
}

// "© 2008–2026 Halverd", or a single year while the first year lasts.
QString copyrightLine(int firstYear)
{
    // The current year comes from the program's clock helper. With a first year X equal to it, the
    // line shows X; with a later current year Y, it shows X and Y joined by an en dash.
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
    setWindowTitle(TTranslatableTexts::Text(TextIds::CaptionAbout));
    setFixedSize(ClientSize);

    const QString makerAddress = MyApp().MakerURL;
    // All of them owned by the box.
    auto *copyright = opening(new TLinkLabel(copyrightLine(firstYear), TLinkLabel::TLook::Plain, this), makerAddress);
    copyright->setObjectName(QStringLiteral("laCopyright"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setPixmap(ProgramIcon().pixmap(QSize(PictureSize, PictureSize)));
    auto *name = new QLabel(productName, this);
    name->setObjectName(QStringLiteral("laProductName"));
    makeBold(name);
    auto *versionLabel = new QLabel(TTranslatableTexts::Text(TextIds::AboutVersion).arg(version), this);
    versionLabel->setObjectName(QStringLiteral("laVersion"));
    // The label shows the bare product address but opens it with the version as a query: for
    // version 1.2 it opens the address followed by "?version=1.2".
    QLabel *product = opening(new TLinkLabel(productAddress, TLinkLabel::TLook::BoldLink, this),
        productAddress + QStringLiteral("?version=") + version);
    product->setObjectName(QStringLiteral("www"));
    QLabel *maker = opening(new TLinkLabel(makerAddress, TLinkLabel::TLook::BoldLink, this), makerAddress);
    maker->setObjectName(QStringLiteral("laMaker"));
    auto *ok = new QPushButton(TTranslatableTexts::Text(TextIds::CaptionAboutOk), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Enter closes the box through this button.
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
    // The stretch takes the spare height, which keeps the OK button at the bottom of the
    // fixed-size box.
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
