/*
 * Reports exceptions caught at the widgets' event boundary. HandleEventException lets the widget
 * recover, then rethrows the stored exception to learn its type and passes it to HandleException,
 * which calls the configured handler or else opens a modal message box. Failures on the way are
 * logged with qWarning.
 */
#include "cad/widgets/ExceptionGuard.h"

#include "cad/core/Errors.h"
#include "cad/widgets/CadServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>
#include <stdexcept>

namespace {

void showMessageBox(const std::exception& error) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          ExceptionMessage(error), QMessageBox::Ok);
}

} // namespace

void HandleException(const std::exception& error) noexcept {
    try {
        if (const TExceptionHandler& handler = CadServices().ExceptionHandler)
            handler(error);
        else
            showMessageBox(error);
    } catch (const std::exception& failure) {
        qWarning("The exception handler failed on \"%s\": %s", error.what(), failure.what());
    } catch (...) {
        qWarning("The exception handler failed on \"%s\"", error.what());
    }
}

void HandleEventException(std::exception_ptr error, const std::function<void()>& recover) noexcept {
    if (recover) {
        // A separate try block, so a failing recovery is logged and the original exception is
        // still reported.
        try {
            recover();
        } catch (...) {
            qWarning("A widget could not recover from a failed event handler");
        }
    }
    try {
        // The pointer must not be null; GuardEvent takes it from std::current_exception inside its
        // catch block.
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        HandleException(standard);
    } catch (...) {
        HandleException(std::runtime_error(
            QCoreApplication::translate("ExceptionGuard", "Unbekannter Fehler").toStdString()));
    }
}
