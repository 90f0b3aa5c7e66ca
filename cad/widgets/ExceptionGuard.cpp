#include "cad/widgets/ExceptionGuard.h"

#include "cad/core/Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>
#include <stdexcept>

namespace {

void showMessageBox(const std::exception& error) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          ExceptionMessage(error), QMessageBox::Ok);
}

TExceptionHandler& currentHandler() {
    static TExceptionHandler handler = showMessageBox;
    return handler;
}

} // namespace

void HandleException(const std::exception& error) noexcept {
    try {
        currentHandler()(error);
    } catch (const std::exception& failure) {
        qWarning("The exception handler failed on \"%s\": %s", error.what(), failure.what());
    } catch (...) {
        qWarning("The exception handler failed on \"%s\"", error.what());
    }
}

TExceptionHandler SetExceptionHandler(TExceptionHandler handler) {
    if (!handler)
        handler = showMessageBox;
    return std::exchange(currentHandler(), std::move(handler));
}

void HandleEventException(std::exception_ptr error, const std::function<void()>& recover) noexcept {
    if (recover) {
        try {
            recover();
        } catch (...) {
            qWarning("A widget could not recover from a failed event handler");
        }
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        HandleException(standard);
    } catch (...) {
        HandleException(std::runtime_error(
            QCoreApplication::translate("ExceptionGuard", "Unbekannter Fehler").toStdString()));
    }
}
