/*
 * Keeps one owned message box service for the whole program, starting with Qt's boxes.
 * MessageBoxes() hands out a reference to it, and SetMessageBoxes swaps it and passes the old one
 * to the caller. The exception handler looks the service up when an error arrives, so it follows a
 * swap.
 */
#include "ui/MessageBoxes.h"

#include "cad/core/Errors.h"
#include "cad/widgets/ExceptionGuard.h"

#include <QApplication>
#include <utility>

namespace {

class TQtMessageBoxes : public TMessageBoxes {
public:
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        return QMessageBox::question(parent, QApplication::applicationName(), text, buttons);
    }
    void Inform(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, QApplication::applicationName(), text);
    }
    void ShowError(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QApplication::applicationName(), text);
    }
    void ShowPlainText(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

// Created at the first call, so it does not depend on the order in which statics are initialised.
std::unique_ptr<TMessageBoxes>& installedService() {
    static std::unique_ptr<TMessageBoxes> service = std::make_unique<TQtMessageBoxes>();
    return service;
}

} // namespace

TMessageBoxes& MessageBoxes() {
    return *installedService();
}

// An empty pointer is replaced by the default first, so the stored service is never null and
// MessageBoxes() can dereference it unchecked.
std::unique_ptr<TMessageBoxes> SetMessageBoxes(std::unique_ptr<TMessageBoxes> service) {
    if (!service)
        service = std::make_unique<TQtMessageBoxes>();
    return std::exchange(installedService(), std::move(service));
}

void InstallExceptionMessages() {
    SetExceptionHandler([](const std::exception& error) {
        MessageBoxes().ShowError(QApplication::activeWindow(), ExceptionMessage(error));
    });
}
