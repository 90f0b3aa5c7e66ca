#pragma once

// The part-creation tests run over a drawing document of their own (see DrawingDocumentTest), with the
// program's part-creation dialogs installed as the conversion commands' service and message boxes recorded
// instead of shown.

#include "model/document/ConversionDialogs.h"
#include "model/elements/ModelServices.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/ui/AnswerModalDialog.h"
#include "tests/support/ui/RecordingMessageBoxService.h"
#include "ui/BaseDialog.h"
#include "ui/partcreation/PartCreationDialogs.h"

#include <QPushButton>
#include <optional>

class PartCreationTest : public DrawingDocumentTest {
protected:
    void SetUp() override {
        DrawingDocumentTest::SetUp();
        m_boxes.emplace();
        InstallPartCreationDialogs();
    }
    void TearDown() override {
        ModelServices().ConversionDialogs = nullptr;
        m_boxes.reset();
        DrawingDocumentTest::TearDown();
    }

    RecordingMessageBoxService& boxes() { return **m_boxes; }

    // Ok; a dialog that refuses to close is cancelled, so that a modal dialog never keeps a test waiting.
    static void PressOk(TBaseDialogForm* dialog) {
        dialog->OkButton()->click();
        if (dialog->isVisible())
            dialog->reject();
    }

private:
    std::optional<RecordingMessageBoxService::Installation> m_boxes;
};
