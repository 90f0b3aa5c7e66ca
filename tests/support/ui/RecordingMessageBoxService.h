#pragma once

// A message-box service for tests: every box is recorded ("Ask", "Inform", "ShowError", "ShowPlainText",
// "InputText" with its text and parent window; an input box's text is its caption and prompt joined by "|"),
// a listener set by the test is told of each box while it is open, questions are answered from a list given
// by the test (Cancel when it runs out), input boxes from another (Cancel when it runs out, an empty optional
// cancels), and nothing is shown. The installation puts the Qt boxes back when it ends.

#include "ui/MessageBoxService.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class RecordingMessageBoxService : public MessageBoxService {
public:
    struct Box {
        QString kind;
        QString text;
        // The window the box was opened over; null for a box without one (or when that window has gone).
        QPointer<QWidget> parent;
    };

    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                    QMessageBox::StandardButtons buttons) override;
    void Inform(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowPlainText(QWidget* parent, const QString& text) override;
    bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) override;

    QList<QMessageBox::StandardButton> answers;
    QList<std::optional<QString>> inputs;
    // The initial texts the input boxes were opened with, in order.
    QStringList initialInputs;
    QList<Box> boxes;
    // Told of each box while it is open (after it was recorded); a test looks at the screen then.
    std::function<void(const Box&)> OnBox;
    // The texts of the boxes of one kind, in order.
    QStringList Texts(const QString& kind) const;

    // Installs a recorder for as long as it lives (and the framework's exception handler routed to it).
    class Installation {
    public:
        Installation();
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        RecordingMessageBoxService& operator*() const { return *m_recorder; }
        RecordingMessageBoxService* operator->() const { return m_recorder; }

    private:
        RecordingMessageBoxService* m_recorder;
    };

private:
    void record(const Box& box);
};
