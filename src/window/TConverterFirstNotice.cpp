#include "window/TConverterFirstNotice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/DesktopServices.h"
#include "workspace/TMyApp.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr QSize SizeWithoutMainWindow(300, 200);
constexpr int SideMargin = 20;
constexpr int TopMargin = 16;
constexpr int ButtonPanelHeight = 48;

// A share of the main window's size, in whole pixels.
QSize noticeSize(const QWidget *mainWindow)
{
    if (!mainWindow)
        return SizeWithoutMainWindow;
    return { mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10 };
}

// The notice's text: in the window's colour, kept clear of the window's sides while the
// scroll bar stays at the edge; links go to the desktop's opener, never into the view itself.
class TNoticeView final : public QTextBrowser
{
public:
    explicit TNoticeView(QWidget *parent)
        : QTextBrowser(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // The text starts exactly in line with the "Open guide" button below it.
        document()->setDocumentMargin(0);
        setViewportMargins(SideMargin, TopMargin, SideMargin, 0);
        QPalette windowColours = palette();
        windowColours.setColor(QPalette::Base, windowColours.color(QPalette::Window));
        setPalette(windowColours);
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &link) { ShellOpen(link.toString()); });
    }
};

} // namespace

TConverterFirstNotice::TConverterFirstNotice(QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("ConverterFirstNotice"));
    setWindowTitle(MyApp().Caption());
    resize(noticeSize(mainWindow));

    // All of them owned by the notice.
    auto *text = new TNoticeView(this);
    text->setObjectName(QStringLiteral("htmlNotice"));
    text->setHtml(Html());

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("paButtons"));
    panel->setFixedHeight(ButtonPanelHeight);
    auto *openGuide = new QPushButton(TTranslatableTexts::Text(TextIds::CaptionOpenGuide), panel);
    openGuide->setObjectName(QStringLiteral("btOpenGuide"));
    connect(openGuide, &QPushButton::clicked, this, &TConverterFirstNotice::OpenGuideClick);
    auto *ok = new QPushButton(TTranslatableTexts::Text(TextIds::CaptionFirstNoticeOk), panel);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(SideMargin, 0, SideMargin, 0);
    buttons->addWidget(openGuide, 0, Qt::AlignVCenter);
    buttons->addStretch();
    buttons->addWidget(ok, 0, Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text);
    layout->addWidget(panel);
}

void TConverterFirstNotice::Show(QWidget *mainWindow)
{
    // Qt centres a dialog on its parent when it first shows it.
    TConverterFirstNotice notice(mainWindow);
    notice.exec();
}

QString TConverterFirstNotice::Html()
{
    QStringList lines;
    for (const TTextId &line : { TextIds::FirstNoticeHeading, TextIds::FirstNoticeIntroduction,
             TextIds::FirstNoticeTarget, TextIds::FirstNoticeDateFormat, TextIds::FirstNoticeBackup })
        lines << TTranslatableTexts::Text(line);
    // An empty line between the heading and the list.
    lines[1].prepend(QStringLiteral("<br>"));
    return lines.join(QStringLiteral("<br>"));
}

void TConverterFirstNotice::OpenGuideClick() { ShellOpen(MyApp().ManualURL); }
