#include "model/document/ZelLayer.h"

#include "cad/core/ClassList.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ConversionDialogs.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ElementReader.h"
#include "model/elements/ShapeComparers.h"
#include "model/elements/ZelElement.h"

#include <QPointer>
#include <algorithm>
#include <utility>

namespace {

TLZelLayer::TStepNumbering& stepNumbering() {
    static TLZelLayer::TStepNumbering numbering;
    return numbering;
}

void collectSteps(const TLShape* container, const TLZelLayer::TStepNumbering& numbering, TLShapeList& steps) {
    for (TLShape* child : container->GetChildren()) {
        if (numbering.isStep(child))
            steps.append(child);
        collectSteps(child, numbering, steps);
    }
}

// A rectangle drawn as such, not an element built on the rectangle.
bool isPlainRectangle(const TLShape* shape) {
    return qobject_cast<const TLRectangle*>(shape) && !qobject_cast<const TLZelElement*>(shape);
}

bool encloses(const TRect& outer, const TRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

const QString frameMessage = QStringLiteral("Um eine Auswahl zu wandeln, \r\n"
                                            "muss genau ein Rechteck in der Auswahl enthalten sein, \r\n"
                                            "welches alle anderen Formen umfasst!");

} // namespace

TLZelLayer::TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLLayer(owner, draft, name) {}

void TLZelLayer::SetStepNumbering(TStepNumbering numbering) {
    stepNumbering() = std::move(numbering);
}

TLReaderClass TLZelLayer::GetReaderClass() const {
    return ZelReaderClass();
}

TLLinkLine* TLZelLayer::CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) {
    if (!start || !end || !start->CanLinkTo(end))
        return nullptr;
    TLZELLinkLine* line = TLZELLinkLine::CreateBetween(this, GetDraft(), start, end);
    line->SetPenWidth(0);
    return line;
}

void TLZelLayer::SimulationMouseUpAll() {
    const TLShapeList children = GetChildren(); // an element may change the children
    for (TLShape* child : children)
        if (auto* element = qobject_cast<TLZelElement*>(child))
            element->SimulationMouseUp();
}

void TLZelLayer::RenumberGrafcetSteps() {
    const TStepNumbering& numbering = stepNumbering();
    if (!numbering.isStep || !numbering.setNumber)
        return;
    TLShapeList steps;
    collectSteps(this, numbering, steps);
    std::stable_sort(steps.begin(), steps.end(), LessBy(TLShapeComparerXYPosition()));
    for (int index = 0; index < steps.size(); ++index)
        numbering.setNumber(steps.at(index), QString::number(index + 1));
}

void TLZelLayer::deselectAll() {
    const TLShapeList children = GetChildren();
    for (TLShape* child : children)
        child->Deselect();
}

void TLZelLayer::ConvertAllGroups() {
    deselectAll();
    QList<QPointer<TLShape>> groups;
    for (TLShape* child : GetChildren())
        if (qobject_cast<TLGroupedShape*>(child))
            groups.prepend(child);
    for (const QPointer<TLShape>& group : std::as_const(groups)) {
        if (!group)
            continue;
        group->Select();
        UngroupSelection();
        GroupSelection(TLClass::Of<TLZelElement>(), nullptr, true);
        deselectAll();
    }
}

TLShapeList TLZelLayer::sortedSelection() const {
    TLShapeList selection;
    for (TLShape* child : GetChildren())
        if (child->GetSelected())
            selection.append(child);
    std::stable_sort(selection.begin(), selection.end(), LessBy(TLShapeComparerXPosition()));
    return selection;
}

// Groups inside groups dissolve pass by pass. A pass that ungroups nothing (an invisible or locked layer
// ignores the command) ends the loop, which would otherwise never end.
void TLZelLayer::ungroupSelectionCompletely() {
    const auto selectedGroups = [this] {
        QList<const TLShape*> groups;
        for (const TLShape* child : GetChildren())
            if (child->GetSelected() && qobject_cast<const TLGroupedShape*>(child))
                groups.append(child);
        return groups;
    };
    for (QList<const TLShape*> groups = selectedGroups(); !groups.isEmpty();) {
        UngroupSelection();
        QList<const TLShape*> remaining = selectedGroups();
        if (remaining == groups)
            break;
        groups = std::move(remaining);
    }
}

TLShape* TLZelLayer::FindFrameCandidate() const {
    TLShape* frame = nullptr;
    QList<TRect> rectanglesBefore;
    for (TLShape* shape : sortedSelection()) {
        if (!isPlainRectangle(shape))
            continue;
        const TRect box = shape->GetOwnRect();
        const bool largest =
            std::all_of(rectanglesBefore.begin(), rectanglesBefore.end(),
                        [&](const TRect& r) { return box.width() > r.width() && box.height() > r.height(); });
        if (largest)
            frame = shape;
        rectanglesBefore.append(box);
    }
    return frame;
}

TLShape* TLZelLayer::FindSelectionFrame() const {
    TLShape* frame = FindFrameCandidate();
    if (!frame)
        return nullptr;
    const TLShapeList selection = sortedSelection();
    const TRect frameBox = frame->GetOwnRect();
    const bool enclosesAll = std::all_of(selection.begin(), selection.end(), [&](const TLShape* shape) {
        return shape == frame || encloses(frameBox, shape->GetBoundsRect());
    });
    return enclosesAll ? frame : nullptr;
}

void TLZelLayer::ConvertSelection(const TLClass& targetClass) {
    ungroupSelectionCompletely();
    TLShape* frame = FindSelectionFrame();
    if (!frame) {
        if (IConversionDialogs* dialogs = ConversionDialogs())
            dialogs->ShowError(frameMessage);
        return;
    }
    // The commands that make valve parts, valves, ports, pistons, cylinders and actuators of the frame
    // and the selection belong to the fluid elements and are added with them; until then a framed
    // selection stays as it is for every target class.
    static_cast<void>(targetClass);
}

void RegisterDrawingLayerClasses() {
    TLClassList::RegisterModule("ZelLayer", {&TLClass::Of<TLZelElement>()});
}
