#include "tests/support/ui/RecordingMessageBoxService.h"

#include "cad/widgets/ExceptionGuard.h"

QMessageBox::StandardButton RecordingMessageBoxService::Ask(QWidget*, const QString& text,
                                                            QMessageBox::StandardButtons) {
    boxes.append({QStringLiteral("Ask"), text});
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

void RecordingMessageBoxService::Inform(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("Inform"), text});
}

void RecordingMessageBoxService::ShowError(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("ShowError"), text});
}

void RecordingMessageBoxService::ShowPlainText(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("ShowPlainText"), text});
}

bool RecordingMessageBoxService::InputText(QWidget*, const QString& caption, const QString& prompt,
                                           QString& text) {
    boxes.append({QStringLiteral("InputText"), caption + u'|' + prompt});
    initialInputs.append(text);
    const std::optional<QString> answer = inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
    if (!answer)
        return false;
    text = *answer;
    return true;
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
    auto recorder = std::make_unique<RecordingMessageBoxService>();
    m_recorder = recorder.get();
    SetMessageBoxes(std::move(recorder));
    InstallExceptionMessages();
}

RecordingMessageBoxService::Installation::~Installation() {
    SetExceptionHandler({});
    SetMessageBoxes(nullptr);
}
