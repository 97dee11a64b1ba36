#pragma once

#include <QString>

// A window whose texts follow the translator's language. The translator does not own it: a
// window registers itself by its first translation and must call
// Translator().RemoveForm(this) before it is destroyed.
class ITranslatable
{
public:
    virtual ~ITranslatable() = default;

    // Sets the one text that this key stands for; keys the window does not know are ignored.
    virtual void Translate(quint16 key, const QString &value) = 0;
    // The section of the language file that holds this window's texts.
    virtual QString GetTranslateSectionName() const = 0;
    // Called once after all keys of a translation pass.
    virtual void PostTranslate() = 0;

protected:
    ITranslatable() = default;
    ITranslatable(const ITranslatable &) = default;
    ITranslatable &operator=(const ITranslatable &) = default;
};
