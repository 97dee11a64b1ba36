#include "workspace/THintHelper.h"

#include "helpers/TMatchHelper.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

namespace {

struct THintTopic
{
    QStringView Keywords;
    TTextId Text;
};

// In the order they are tried: a name is matched against each topic's keywords, first match wins.
constexpr THintTopic Topics[] = {
    { u"AmountSign", TextIds::HintAmountSign },
    { u"AccountType", TextIds::HintAccountTypeOwn },
    { u"AccountName", TextIds::HintAccountNameOwn },
    { u"Cleared", TextIds::HintCleared },
    { u"DateFormat", TextIds::HintDateFormat },
    { u"Encoding", TextIds::HintEncoding },
    { u"OpenAfter", TextIds::HintOpenAfter },
    { u"Target", TextIds::HintTarget },
    { u"ReadFile,FileName", TextIds::HintBrowse },
    { u"btSave", TextIds::HintConvert },
    { u"SelectAll", TextIds::HintSelectAll },
    { u"lvImport,tsGrid", TextIds::HintGrid },
    { u"tsSource,pcSource,meFileSource", TextIds::HintSource },
    { u"PayeeMapping", TextIds::HintPayeeMapping },
    { u"Decimal,QIFOut,AmountFormat,SharesFormat", TextIds::HintDecimals },
    { u"pcMain", TextIds::HintTabs },
};

// A language file may leave a hint empty; the panel never goes blank.
QString textOrBuiltIn(const TTextId &id)
{
    const QString text = TTranslatableTexts::Text(id);
    return text.isEmpty() ? TTranslatableTexts::BuiltInText(id) : text;
}

} // namespace

QString THintHelper::GetHint(const QString &controlName)
{
    if (!controlName.isEmpty()) {
        for (const THintTopic &topic : Topics) {
            if (TMatchHelper::Match(controlName, topic.Keywords.toString(), false, false))
                return textOrBuiltIn(topic.Text);
        }
    }
    return textOrBuiltIn(TextIds::HintDefault);
}
