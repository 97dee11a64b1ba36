/*
 * The last dot is searched for in the part after the last slash, or in the whole path when there
 * is none, so "a.d/file" gives empty.
 */
#include "helpers/FileNameExtension.h"

QStringView FileNameExtension(QStringView path)
{
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : name.sliced(dot + 1);
}
