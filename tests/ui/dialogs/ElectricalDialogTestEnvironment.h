#pragma once

// A workbench for the electrical element dialogs: elements with part-number labels on a layer of a fake
// draft, the dialog an element names made through the registry and loaded, and Ok as the user gives it.
// Message boxes are recorded, not shown.

#include "cad/editing/Layer.h"
#include "cad/shapes/Text.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/ui/RecordingMessageBoxService.h"
#include "tests/ui/dialogs/RegisteredDialogActions.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/ElectricalEditorDialogs.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class ElectricalDialogTest : public testing::Test, protected RegisteredDialogActions {
protected:
    void SetUp() override { RegisterElectricalEditorDialogs(); }

    template <class T> T* element(TLShape* owner = nullptr) {
        return TLBase::Create<T>(owner ? owner : layer, &draft, QString());
    }

    // An element of class T whose part-number label reads partNumber.
    template <class T> T* labelled(const QString& partNumber, TLShape* owner = nullptr) {
        T* created = element<T>(owner);
        TLText::CreateAt(created, &draft, 0, 0)->SetText(partNumber);
        return created;
    }

    // An element of the class reference with a part-number label.
    TLZelElement* create(const TLClass& shapeClass, const QString& partNumber) {
        auto* created = static_cast<TLZelElement*>(shapeClass.createShape(layer, &draft, QString()));
        TLText::CreateAt(created, &draft, 0, 0)->SetText(partNumber);
        return created;
    }

    // The dialog that element names, made by its registered factory and loaded with element.
    template <class D> std::unique_ptr<D> open(TLZelElement* element) {
        return openRegistered<D>(element, nullptr);
    }

    RecordingMessageBoxService::Installation boxes;
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
};
