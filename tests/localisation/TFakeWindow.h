/*
 * Test double for ITranslatable. Translate stores each value under its key in Texts, so a later
 * value for a key replaces the earlier one. PostTranslate counts its calls and, when a pass log is
 * given, appends the section name so tests can check the order of passes.
 */
#pragma once

#include "localisation/ITranslatable.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>

// A window that records what the translator tells it.
class TFakeWindow : public ITranslatable
{
public:
    explicit TFakeWindow(QString section, QStringList *passLog = nullptr)
        : FSection(std::move(section))
        , FPassLog(passLog)
    {
    }

    void Translate(quint16 key, const QString &value) override { Texts[key] = value; }
    QString GetTranslateSectionName() const override { return FSection; }
    void PostTranslate() override
    {
        ++PostTranslateCount;
        if (FPassLog != nullptr)
            FPassLog->append(FSection);
    }

    // Returns an empty QString for a key that was never set.
    QString Text(quint16 key) const
    {
        const auto found = Texts.find(key);
        return found == Texts.end() ? QString() : found->second;
    }

    std::map<quint16, QString> Texts;
    int PostTranslateCount = 0;

private:
    QString FSection;
    QStringList *FPassLog;
};
