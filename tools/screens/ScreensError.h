#pragma once

// A failure of zel-screens: the command ends with this message and a non-zero exit code.

#include <QString>
#include <stdexcept>

class ScreensError : public std::runtime_error {
public:
    explicit ScreensError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
