#pragma once

#include <QUrl>

#include <ostream>

// Shows an address as text when an expectation on it fails.
inline void PrintTo(const QUrl &url, std::ostream *out) { *out << url.toString().toStdString(); }
