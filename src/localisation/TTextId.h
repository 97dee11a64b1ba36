#pragma once

#include <QStringView>

// Names one translatable text: the language-file section of the window it belongs to and
// its key there.
struct TTextId
{
    QStringView Section;
    quint16 Key = 0;
};
