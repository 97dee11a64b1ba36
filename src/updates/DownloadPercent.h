#pragma once

#include <QtGlobal>

// The progress of a download as a percentage: received × 100 / announced, rounded to the nearest
// integer with halves to even; 100 when no length was announced (0) or when more arrived than
// was announced.
int DownloadPercent(qint64 received, qint64 announced);
