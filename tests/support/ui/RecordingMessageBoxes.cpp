/*
 * Stands in for the message boxes set through SetMessageBoxes while tests run. Each override
 * stores the kind and text of its box; Ask then also takes its reply from the front of answers.
 * The parent window is ignored, and Installation governs how long the recorder is in place.
 */
#include "tests/support/ui/RecordingMessageBoxes.h"

#include "cad/widgets/ExceptionGuard.h"

QMessageBox::StandardButton RecordingMessageBoxes::Ask(QWidget*, const QString& text,
                                                       QMessageBox::StandardButtons) {
    boxes.append({QStringLiteral("Ask"), text});
    // Each question uses up one answer, so answers must be queued in the order in which the
    // questions come.
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

void RecordingMessageBoxes::Inform(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("Inform"), text});
}

void RecordingMessageBoxes::ShowError(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("ShowError"), text});
}

void RecordingMessageBoxes::ShowPlainText(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("ShowPlainText"), text});
}

QStringList RecordingMessageBoxes::Texts(const QString& kind) const {
    QStringList texts;
    for (const Box& box : boxes) {
        if (box.kind == kind)
            texts.append(box.text);
    }
    return texts;
}

RecordingMessageBoxes::Installation::Installation() {
    auto recorder = std::make_unique<RecordingMessageBoxes>();
    // Taken before ownership moves to SetMessageBoxes; m_recorder is only a view and must not be
    // deleted here.
    m_recorder = recorder.get();
    SetMessageBoxes(std::move(recorder));
    InstallExceptionMessages();
}

RecordingMessageBoxes::Installation::~Installation() {
    // Clears the handler and the boxes without restoring earlier ones, so installations must not
    // be nested.
    SetExceptionHandler({});
    SetMessageBoxes(nullptr);
}
