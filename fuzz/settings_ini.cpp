// Any settings file, however damaged: reads must not crash or grow without bound, and a value
// written afterwards must read back from the file.
#include "settings/TIniDocument.h"
#include "settings/TStorage.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(u"Vantelo.ini"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    TStorage storage;
    storage.AssignFile(path);
    for (const QString &key : { u"language"_s, u"DateFormat"_s, u"payeemapping"_s }) {
        storage.ReadString(key);
        storage.ReadInteger(key, 0);
        storage.ReadBoolean(key, true);
        QStringList list;
        storage.ReadStringList(key, list);
        if (list.size() > qsizetype(size) + 1000)
            std::abort();
    }

    // The write-back is checked in memory: a save to disk syncs the file and would slow the
    // fuzzer down to a crawl.
    TIniDocument document;
    document.Load(QByteArrayView(data, qsizetype(size)));
    const QString written = u"/home/user/Statements/März.qfx"_s;
    document.SetValue(u"main"_s, u"loadpath"_s, written);
    document.DeleteSection(u"main_payeemapping"_s);
    document.SetValue(u"main_payeemapping"_s, u"0"_s, u"AMZN*=Amazon"_s);
    TIniDocument reloaded;
    reloaded.Load(document.Save());
    if (reloaded.Value(u"main"_s, u"loadpath"_s) != written
        || reloaded.Value(u"main_payeemapping"_s, u"0"_s) != u"AMZN*=Amazon"_s
        || reloaded.KeyCount(u"main_payeemapping"_s) != 1)
        std::abort();
    return 0;
}
