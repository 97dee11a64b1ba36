#pragma once

#include <QString>

#include <stdexcept>

// An error this subsystem raises to its caller; the message is meant for the user.
class TUpdateError : public std::runtime_error
{
public:
    explicit TUpdateError(const QString &message);

    QString Message() const;
};
