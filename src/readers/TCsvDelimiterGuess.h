#pragma once

#include <QByteArrayView>

// The delimiter a CSV text most likely uses: of ",", ";", tab and "|", the one that splits its
// first lines into the most fields among lines of one width (two or more fields). "," when
// none splits any line.
char GuessCsvDelimiter(QByteArrayView utf8);
