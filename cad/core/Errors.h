#pragma once

// The base of the program's own exceptions: each carries its German message whole as a QString, since a
// message may quote a line of a file that holds a NUL character, which would cut what()'s C string short.

#include <QString>
#include <exception>
#include <stdexcept>

class EZelError : public std::runtime_error {
public:
    explicit EZelError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The message to show for any exception: the whole message of the program's own, else what().
inline QString ExceptionMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const EZelError*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}
