#pragma once

// A message-box service for tests: every box is recorded ("Ask", "Inform", "ShowError", "ShowPlainText"
// with its text), questions are answered from a list given by the test (Cancel when it runs out), and
// nothing is shown. The installation puts the Qt boxes back when it ends.

#include "ui/MessageBoxes.h"

#include <QList>
#include <QStringList>

class RecordingMessageBoxes : public TMessageBoxes {
public:
    struct Box {
        QString kind;
        QString text;
    };

    QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                    QMessageBox::StandardButtons buttons) override;
    void Inform(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowPlainText(QWidget* parent, const QString& text) override;

    QList<QMessageBox::StandardButton> answers;
    QList<Box> boxes;
    // The texts of the boxes of one kind, in order.
    QStringList Texts(const QString& kind) const;

    // Installs a recorder for as long as it lives (and the framework's exception handler routed to it).
    class Installation {
    public:
        Installation();
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        RecordingMessageBoxes& operator*() const { return *m_recorder; }
        RecordingMessageBoxes* operator->() const { return m_recorder; }

    private:
        RecordingMessageBoxes* m_recorder;
    };
};
