#pragma once

#include <QDialog>

// The about box: the program's icon, name and version, the product's and the maker's web
// addresses and the copyright line. Its few texts are not translated.
class TfmAbout final : public QDialog
{
    Q_OBJECT

public:
    // A filled box, owned by `parent` (which may be null) until it is freed.
    TfmAbout(QWidget *parent, const QString &productName, const QString &version, const QString &productAddress,
        int firstYear);

    // Shows a filled box modally over `parent` and frees it when it closes.
    static void ShowForm(QWidget *parent, const QString &productName, const QString &version,
        const QString &productAddress, int firstYear);
};
