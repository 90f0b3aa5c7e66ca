/*
 * Stands in for the message boxes while tests run. A call on the service first goes through
 * record, which stores the box and tells the listener, and only then takes its reply from the
 * front of a queue. A listener can therefore still queue the reply to the very box it is told of.
 * The nested Installation puts a recorder into UiServices and takes it out again.
 */
#include "tests/support/ui/RecordingMessageBoxService.h"

#include "cad/widgets/CadServices.h"
#include "ui/UiServices.h"

QMessageBox::StandardButton RecordingMessageBoxService::Ask(QWidget* parent, const QString& text,
                                                            QMessageBox::StandardButtons) {
    record({QStringLiteral("Ask"), text, parent});
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

void RecordingMessageBoxService::Inform(QWidget* parent, const QString& text) {
    record({QStringLiteral("Inform"), text, parent});
}

void RecordingMessageBoxService::ShowError(QWidget* parent, const QString& text) {
    record({QStringLiteral("ShowError"), text, parent});
}

void RecordingMessageBoxService::ShowPlainText(QWidget* parent, const QString& text) {
    record({QStringLiteral("ShowPlainText"), text, parent});
}

bool RecordingMessageBoxService::InputText(QWidget* parent, const QString& caption, const QString& prompt,
                                           QString& text) {
    record({QStringLiteral("InputText"), caption + u'|' + prompt, parent});
    // text still holds the caller's initial value here; it is overwritten only by an answer, so a
    // cancelled box leaves it as it was.
    initialInputs.append(text);
    // An empty optional in the queue is used up like an answer, so the next input box gets the
    // entry after it.
    const std::optional<QString> answer = inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
    if (!answer)
        return false;
    text = *answer;
    return true;
}

void RecordingMessageBoxService::record(const Box& box) {
    // Stored before the listener runs, so the listener finds the box in boxes. box refers to the
    // caller's object and not to the list element, so it stays valid if the listener opens further
    // boxes.
    boxes.append(box);
    if (OnBox)
        OnBox(box);
}

QStringList RecordingMessageBoxService::Texts(const QString& kind) const {
    QStringList texts;
    for (const Box& box : boxes) {
        if (box.kind == kind)
            texts.append(box.text);
    }
    return texts;
}

RecordingMessageBoxService::Installation::Installation() {
    auto recorder = std::make_shared<RecordingMessageBoxService>();
    // Taken before the move below empties recorder; UiServices holds the object from then on, and
    // m_recorder does not own it.
    m_recorder = recorder.get();
    UiServices().MessageBoxes = std::move(recorder);
    InstallExceptionMessages();
}

RecordingMessageBoxService::Installation::~Installation() {
    // Both entries are reset to empty, not to what was there before, so installations must not be
    // nested.
    CadServices().ExceptionHandler = {};
    UiServices().MessageBoxes = nullptr;
}
