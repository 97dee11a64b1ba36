#pragma once

#include <QByteArrayView>

// The delimiter a CSV text most likely uses: of ",", ";", tab and "|", the one that splits the
// most of its first lines into the same number (two or more) of fields. "," when none does.
char GuessCsvDelimiter(QByteArrayView utf8);
