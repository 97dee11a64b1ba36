#pragma once

#include "localisation/ITranslatable.h"
#include "updates/TSelfUpdater.h"

#include <QDialog>

class QLabel;
class TLinkLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The update offer: the new version, its description and the download page, with "Update Now",
// which downloads and starts the new version while a progress bar shows how far it has come.
// The window stays responsive during the download, and "Later", Escape or closing the window
// stops it. For a program that the package manager installed, the window offers the download
// page only.
class TfmSelfUpdate final : public QDialog, public ITranslatable
{
    Q_OBJECT

public:
    explicit TfmSelfUpdate(QWidget *parent);
    ~TfmSelfUpdate() override;

    // "Update Now" runs proceed.
    void SetOffer(const TUpdateOffer &offer, TUpdateProceedProc proceed);

    // Shows the offer modally, centred on parent, and returns how the window closed.
    static TOfferResult ShowUpdate(QWidget *parent, const TUpdateOffer &offer, const TUpdateProceedProc &proceed);

    void Translate(quint16 key, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    // "Later", Escape and the window's close button: during the download they ask it to stop,
    // and the window closes once it has; otherwise the window closes with "cancel".
    void reject() override;

private:
    void btUpdateClick();
    void ProgressReaction(int position);
    bool CancelReaction();
    void FailureReaction();
    void ShowVersionLine();
    // The link target, or the link's own text when there is none.
    void OpenLink() const;

    QLabel *FVersion;
    QLabel *FDescriptionLabel;
    QPlainTextEdit *FDescription;
    TLinkLabel *FLink;
    QLabel *FPackageManager;
    QProgressBar *FProgress;
    QPushButton *FUpdate;
    QPushButton *FLater;

    QString FVersionFormat;
    QString FOfferedVersion;
    QString FLinkTarget;
    TUpdateProceedProc FProceed;
    bool FDownloading = false;
    bool FCancelRequested = false;
    bool FFailed = false;
};
