/*
 * Carries a user message through std::runtime_error as UTF-8 text, and back.
 */
#include "updates/TUpdateError.h"

TUpdateError::TUpdateError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString TUpdateError::Message() const { return QString::fromUtf8(what()); }
