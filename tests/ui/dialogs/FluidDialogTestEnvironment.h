#pragma once

// A workbench for the fluid element dialogs: elements with part-number labels built by the circuit builder
// on the drawing layer of a real document, valves of two or three switching positions, cylinders with a
// piston, the dialog an element names made through the registry and loaded, and Ok as the user gives it.
// Message boxes are recorded, not shown.

#include "cad/shapes/Text.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Valves.h"
#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/support/ui/RecordingMessageBoxService.h"
#include "tests/ui/dialogs/RegisteredDialogActions.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/fluid/FluidEditorDialogs.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class FluidDialogTest : public FluidDocumentTest, protected RegisteredDialogActions {
protected:
    static constexpr int M = 1000000; // 1 mm
    static constexpr int Pitch = 10 * M;

    void SetUp() override {
        FluidDocumentTest::SetUp();
        m_boxes.emplace();
        RegisterFluidEditorDialogs();
    }
    void TearDown() override {
        m_boxes.reset();
        FluidDocumentTest::TearDown();
    }

    // A new shape of class T in owner (the drawing layer when none).
    template <class T> T* element(TLShape* owner = nullptr) {
        return owner ? TLBase::Create<T>(owner, draft, QString()) : circuit->addElement<T>();
    }
    // An element of class T whose part-number label reads partNumber.
    template <class T> T* labelled(const QString& partNumber, TLShape* owner = nullptr) {
        T* created = element<T>(owner);
        TLText::CreateAt(created, draft, 0, 0)->SetText(partNumber);
        return created;
    }

    // A horizontal valve of positions switching positions side by side, numbered 1, 0 (and -1) from the
    // left, the rest position 0 shown.
    TLValve* valve(int positions, TLShape* owner = nullptr) {
        auto* created = labelled<TLValve>(QStringLiteral("1V1"), owner);
        created->SetBoundsRect({0, 0, positions * Pitch, Pitch});
        for (int i = 0; i < positions; ++i) {
            auto* part = TLBase::Create<TLValvePart>(created, draft, QString());
            part->SetBoundsRect({i * Pitch, 0, (i + 1) * Pitch, Pitch});
            part->SetPartNumberValue(1 - i);
        }
        return created;
    }
    // An actuator of class T in valve pushing toward direction.
    template <class T> T* actuator(TLValve* owner, Cad::TMoveDirection direction) {
        T* created = element<T>(owner);
        created->SetMoveDirection(direction);
        return created;
    }

    // A cylinder labelled partNumber with a piston extending to the right over a stroke of 100 mm.
    TLCylinder* cylinder(const QString& partNumber, TLShape* owner = nullptr) {
        auto* created = labelled<TLCylinder>(partNumber, owner);
        auto* piston = TLBase::Create<TLPiston>(created, draft, QString());
        piston->SetBoundsRect({0, 0, 20 * M, 10 * M});
        piston->SetMoveDirection(Cad::mdRight);
        piston->SetMaxStroke(100);
        piston->SetSimulationStroke(100 * M);
        piston->SetPistonDiameter(25);
        piston->SetRodDiameter(10);
        return created;
    }

    // The dialog that shape names, in the document's draft and loaded with shape.
    template <class D> std::unique_ptr<D> open(TLZelElement* shape) {
        return openRegistered<D>(shape, draft);
    }

private:
    std::optional<RecordingMessageBoxService::Installation> m_boxes;
};
