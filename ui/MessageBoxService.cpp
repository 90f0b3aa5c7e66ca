/*
 * Shows messages, questions and input boxes through whichever service is installed in
 * UiServices().MessageBoxes, or through Qt's own boxes when that pointer is empty. The choice is
 * made at each call of MessageBoxes(), so a replacement counts from the next box on. A
 * MessageBoxPrelude puts a wrapper around the present service and takes it out again at its end.
 * Exceptions reported to the central handler take the same path.
 */
#include "ui/MessageBoxService.h"

#include "cad/core/Errors.h"
#include "cad/widgets/CadServices.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QInputDialog>
#include <utility>

namespace {

class QtMessageBoxService : public MessageBoxService {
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
        // Built by hand because the static information() offers no text format: by default Qt
        // guesses it and would render a text that looks like HTML.
        QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) override {
        bool accepted = false;
        // getText answers an empty string on Cancel, so only `accepted` tells that apart from an
        // empty text confirmed with OK, which does replace `text`.
        const QString answer =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &accepted);
        if (accepted)
            text = answer;
        return accepted;
    }
};

// Runs the prelude, then shows the box through the service it wraps.
class PreludeMessageBoxService : public MessageBoxService {
public:
    // The prelude must not be empty: it is called unchecked before every box, and an empty
    // std::function throws.
    explicit PreludeMessageBoxService(std::function<void()> prelude) : m_prelude(std::move(prelude)) {}

    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        m_prelude();
        return m_inner->Ask(parent, text, buttons);
    }
    void Inform(QWidget* parent, const QString& text) override {
        m_prelude();
        m_inner->Inform(parent, text);
    }
    void ShowError(QWidget* parent, const QString& text) override {
        m_prelude();
        m_inner->ShowError(parent, text);
    }
    void ShowPlainText(QWidget* parent, const QString& text) override {
        m_prelude();
        m_inner->ShowPlainText(parent, text);
    }
    bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) override {
        m_prelude();
        return m_inner->InputText(parent, caption, prompt, text);
    }

    // Set by MessageBoxPrelude before the wrapper is installed; sharing it keeps the wrapped
    // service alive as long as the wrapper.
    std::shared_ptr<MessageBoxService> m_inner;

private:
    std::function<void()> m_prelude;
};

} // namespace

// Use the reference at once and do not keep it, since a replaced service may be destroyed.
MessageBoxService& MessageBoxes() {
    static QtMessageBoxService qtBoxes;
    if (MessageBoxService* replaced = UiServices().MessageBoxes.get())
        return *replaced;
    return qtBoxes;
}

// With nothing installed the wrapper gets Qt boxes of its own, while m_previous stays empty so
// that the destructor restores the empty pointer. Of nested preludes the newest runs first.
MessageBoxPrelude::MessageBoxPrelude(std::function<void()> prelude) : m_previous(UiServices().MessageBoxes) {
    auto wrapper = std::make_shared<PreludeMessageBoxService>(std::move(prelude));
    wrapper->m_inner = m_previous ? m_previous : std::make_shared<QtMessageBoxService>();
    // Taken before the move below empties `wrapper`; it serves only for the comparison in the
    // destructor.
    m_installed = wrapper.get();
    UiServices().MessageBoxes = std::move(wrapper);
}

MessageBoxPrelude::~MessageBoxPrelude() {
    std::shared_ptr<MessageBoxService>& installed = UiServices().MessageBoxes;
    if (installed.get() == m_installed)
        installed = std::move(m_previous);
}

void InstallExceptionMessages() {
    CadServices().ExceptionHandler = [](const std::exception& error) {
        MessageBoxes().ShowError(QApplication::activeWindow(), ExceptionMessage(error));
    };
}
