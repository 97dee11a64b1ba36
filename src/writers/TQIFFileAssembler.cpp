#include "writers/TQIFFileAssembler.h"

#include "model/TParsedTransaction.h"
#include "writers/TQIFFileEncoding.h"
#include "writers/TQIFTargets.h"
#include "writers/TQIFWriter.h"

#include <QSet>
#include <QStringList>

namespace {

const QLatin1StringView LineEnd("\r\n");

void appendLines(QString &text, const QStringList &lines)
{
    for (const QString &line : lines) {
        text += line;
        text += LineEnd;
    }
}

// Lists each security once, under the name it had when first seen; a security without a
// ticker is not listed, the importer would have nothing to match it by.
class TSecurityList
{
public:
    void add(const TParsedTransaction &T)
    {
        if (T.SecurityName().isEmpty() || T.Ticker().isEmpty())
            return;
        const QString key = T.SecurityName().toUpper();
        if (FListedNames.contains(key))
            return;
        FListedNames.insert(key);
        FLines << QStringLiteral("!Type:Security") << u'N' + T.SecurityName() << u'S' + T.Ticker()
               << QStringLiteral("^");
    }

    const QStringList &lines() const { return FLines; }

private:
    QSet<QString> FListedNames;
    QStringList FLines;
};

} // namespace

QString TQIFFileAssembler::AssembleText(std::span<TParsedTransaction *const> transactions,
                                        const TQIFOutputOptions &options)
{
    const bool headerBeforeEveryRecord = TQIFTargets::Info(options.Target).TypeHeaderBeforeEveryRecord;
    QString body;
    QStringList accountLines;
    TSecurityList securities;
    QStringList lines;
    bool firstRecord = true;
    const TParsedAccount *previousAccount = nullptr;

    for (TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        if (headerBeforeEveryRecord || firstRecord || T->Account() != previousAccount) {
            TQIFWriter::QIFAccountInfo(T->Account(), lines, accountLines, options.DefaultAccountType,
                                       options.DefaultAccountLabel, options.Target);
            appendLines(body, lines);
        }
        firstRecord = false;
        previousAccount = T->Account();
        TQIFWriter::TransactionToQIF(*T, lines, options.DecimalComma, options.AmountDecimals, options.SharesDecimals,
                                     options.AlwaysMarkCleared, options.Target);
        appendLines(body, lines);
        securities.add(*T);
    }

    QString text;
    if (!accountLines.isEmpty()) {
        accountLines.prepend(QStringLiteral("!Option:AutoSwitch"));
        accountLines.append(QStringLiteral("!Clear:AutoSwitch"));
        appendLines(text, accountLines);
    }
    appendLines(text, securities.lines());
    text += body;
    return text;
}

QByteArray TQIFFileAssembler::AssembleQIFFile(std::span<TParsedTransaction *const> transactions,
                                              const TQIFOutputOptions &options)
{
    return TQIFFileEncoding::Encode(AssembleText(transactions, options), options.Target, options.Encoding);
}
