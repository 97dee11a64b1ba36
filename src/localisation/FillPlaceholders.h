#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Language files keep printf-style placeholders ("New version %s is available!"). Replaces
// each "%s" or "%d", in order, with the next value ("%%" stands for "%"); a placeholder with
// no value left stays as it is, so a translation with too many placeholders cannot break.
QString FillPlaceholders(QStringView format, const QStringList &values);
