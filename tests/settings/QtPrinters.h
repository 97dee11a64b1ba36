#pragma once

#include <QString>
#include <QUrl>

#include <ostream>

// Lets GoogleTest show Qt values as text when an expectation fails.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QUrl &url, std::ostream *out)
{
    *out << url.toString().toStdString();
}
