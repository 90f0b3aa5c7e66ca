#pragma once

// A workbench for the supply, throttle and pressure-valve dialogs: elements (and the parts inside them) on
// a layer of a fake draft, the dialog an element names made through the registry and loaded, fields typed
// into key by key as the user does, and Ok as the user gives it. Message boxes are recorded, not shown.

#include "cad/core/Base.h"
#include "cad/editing/Layer.h"
#include "cad/widgets/FormatEdit.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/ui/RecordingMessageBoxService.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/dialogs/RegisteredDialogActions.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/fluid/SupplyEditorDialogs.h"

#include <gtest/gtest.h>
#include <memory>

class SupplyDialogTest : public testing::Test, protected RegisteredDialogActions {
protected:
    void SetUp() override { RegisterFluidEditorDialogs(); }

    // A new shape of class T in owner (the layer when none).
    template <class T> T* element(TLShape* owner = nullptr) {
        return TLBase::Create<T>(owner ? owner : layer, &draft, QString());
    }

    // A new element of the class reference on the layer.
    TLZelElement* create(const TLClass& shapeClass) {
        return static_cast<TLZelElement*>(shapeClass.createShape(layer, &draft, QString()));
    }

    // The dialog that shape names, loaded with shape.
    template <class D> std::unique_ptr<D> open(TLZelElement* shape) {
        return openRegistered<D>(shape, nullptr);
    }

    // Replaces the field's text as the user does: select all, then type key by key.
    static void retype(TFormatEdit* field, const QString& text) { Retype(field, text); }

    RecordingMessageBoxService::Installation boxes;
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
};
