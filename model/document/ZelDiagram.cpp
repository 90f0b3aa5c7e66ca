#include "model/document/ZelDiagram.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/widgets/Draft.h"
#include "model/elements/ElementInterfaces.h"
#include "model/settings/ZelSettings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The time scale of a new diagram when the program runs without settings, as the setting's default.
constexpr double defaultMMperSec = 6;

TLZelDiagram::TSameRecordingRule& sameRecordingRule() {
    static TLZelDiagram::TSameRecordingRule rule;
    return rule;
}

double newDiagramMMperSec() {
    const TZelSettingsFile* settings = ZelSettings();
    return settings ? settings->GetWidthPerSecond() : defaultMMperSec;
}

template <class T> TLOwned<TLZelDiagramBand> createBand(TLZelDiagram* diagram) {
    return TLOwned<TLZelDiagramBand>(TLBase::Create<T>(diagram));
}

// The band classes that a drawing may name, with their constructors.
struct BandClass {
    const QMetaObject* metaObject;
    TLOwned<TLZelDiagramBand> (*create)(TLZelDiagram* diagram);
};

const BandClass bandClasses[] = {
    {&TLZelDigitalBand::staticMetaObject, &createBand<TLZelDigitalBand>},
    {&TLZelAnalogueBand::staticMetaObject, &createBand<TLZelAnalogueBand>},
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLZelDiagramBand

void TLZelDiagramBand::SetShape(TLShape* shape) {
    if (shape == m_shape)
        return;
    auto* recordable = Supports<IStateDiagram>(shape);
    // A second band for one shape would take over the shape's one callback and leave the first band
    // recording nothing, so the band that came first keeps the shape.
    if (!recordable || (m_diagram && m_diagram->FindBand(shape)))
        return;
    unbind();
    bind(shape, recordable);
}

void TLZelDiagramBand::bind(TLShape* shape, IStateDiagram* recordable) {
    m_shape = shape;
    shape->FreeNotification(this);
    recordable->SetOnStateChange([this](TLBase* sender, double value) { AddValue(sender, value); });
    m_identification = recordable->GetIdentification();
    m_partNumber = recordable->GetPartNumber();
    m_maxValue = recordable->GetMaxValue();
    m_minValue = recordable->GetMinValue();
    m_stateCount = recordable->GetStateCount();
    m_digital = recordable->IsDigital();
}

void TLZelDiagramBand::unbind() {
    TLShape* shape = std::exchange(m_shape, nullptr);
    if (!shape)
        return;
    shape->RemoveFreeNotification(this);
    if (auto* recordable = Supports<IStateDiagram>(shape))
        recordable->SetOnStateChange(nullptr);
}

void TLZelDiagramBand::Clear() {
    m_points.clear();
    m_currentTime = 0;
    m_lastValue = 0;
}

void TLZelDiagramBand::AppendPoint(double value) {
    m_points.push_back({m_currentTime, value});
    m_lastValue = value;
}

void TLZelDiagramBand::WriteProperties(TLCadWriter& writer) {
    TLBase::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("Color"));
    writer.WriteColor(m_color);
    if (m_shape) {
        writer.WritePropName(QStringLiteral("#Shape"));
        writer.WriteReference(m_shape);
    }
}

void TLZelDiagramBand::Notification(TLBase* object) {
    TLBase::Notification(object);
    if (object != m_shape || !m_shape)
        return;
    // The shape is going: its callback goes with it, so the band only forgets it.
    m_shape = nullptr;
    m_beingRemoved = true;
    if (m_diagram)
        m_diagram->RemoveBand(this);
    Free();
}

void TLZelDiagramBand::BeforeDestruction() {
    unbind();
    TLBase::BeforeDestruction();
}

// ---------------------------------------------------------------------------------------------------------
// TLZelDigitalBand

void TLZelDigitalBand::AddValue(TLBase*, double value) {
    if (!HasPoints() || value != GetLastValue())
        AppendPoint(value);
}

// ---------------------------------------------------------------------------------------------------------
// TLZelAnalogueBand

void TLZelAnalogueBand::AddValue(TLBase*, double value) {
    if (!HasPoints() || value != GetLastValue()) {
        AppendPoint(value);
        m_repeatCount = 1;
    } else if (m_repeatCount < 2) {
        AppendPoint(value);
        ++m_repeatCount;
    } else {
        MoveLastPointToCurrentTime();
    }
}

// ---------------------------------------------------------------------------------------------------------
// TLZelDiagram

TLZelDiagram::TLZelDiagram(TLDraft* draft) : m_draft(draft), m_mmPerSec(newDiagramMMperSec()) {}

void TLZelDiagram::SetSameRecordingRule(TSameRecordingRule rule) {
    sameRecordingRule() = std::move(rule);
}

void TLZelDiagram::SetAutoFeed(bool value) {
    if (value == m_autoFeed)
        return;
    m_autoFeed = value;
    if (OnAutoFeedChange)
        OnAutoFeedChange(this);
}

TLZelDiagramBand* TLZelDiagram::AddBand(TLShape* shape, TColor color) {
    auto* recordable = Supports<IStateDiagram>(shape);
    if (!recordable || FindBand(shape) || recordsLikeBandedShape(shape))
        return nullptr;
    TLOwned<TLZelDiagramBand> band =
        recordable->IsDigital() ? createBand<TLZelDigitalBand>(this) : createBand<TLZelAnalogueBand>(this);
    band->SetShape(shape);
    band->SetColor(color);
    m_bands.push_back(std::move(band));
    reportChange();
    return m_bands.back().get();
}

bool TLZelDiagram::recordsLikeBandedShape(const TLShape* shape) const {
    const TSameRecordingRule& rule = sameRecordingRule();
    if (!rule)
        return false;
    return std::any_of(m_bands.begin(), m_bands.end(), [&](const TLOwned<TLZelDiagramBand>& band) {
        return band->GetShape() && rule(shape, band->GetShape());
    });
}

void TLZelDiagram::AddLoadedBand(TLOwned<TLZelDiagramBand> band) {
    m_bands.push_back(std::move(band));
    reportChange();
}

void TLZelDiagram::ClearBands() {
    freeBands();
    reportChange();
}

void TLZelDiagram::freeBands() {
    // Taken out first, so a band that is being freed is no longer found in the list.
    const std::vector<TLOwned<TLZelDiagramBand>> bands = std::exchange(m_bands, {});
}

TLZelDiagramBand* TLZelDiagram::FindBand(const TLShape* shape) const {
    const auto it =
        std::find_if(m_bands.begin(), m_bands.end(),
                     [shape](const TLOwned<TLZelDiagramBand>& band) { return band->GetShape() == shape; });
    return it == m_bands.end() ? nullptr : it->get();
}

void TLZelDiagram::RemoveBand(TLZelDiagramBand* band) {
    const auto it =
        std::find_if(m_bands.begin(), m_bands.end(),
                     [band](const TLOwned<TLZelDiagramBand>& owned) { return owned.get() == band; });
    if (it == m_bands.end())
        return;
    static_cast<void>(it->release());
    m_bands.erase(it);
    Changed();
    reportChange();
}

void TLZelDiagram::EndLoad() {
    const auto unbound =
        std::stable_partition(m_bands.begin(), m_bands.end(),
                              [](const TLOwned<TLZelDiagramBand>& band) { return band->GetShape(); });
    if (unbound == m_bands.end())
        return;
    const std::vector<TLOwned<TLZelDiagramBand>> dropped(std::make_move_iterator(unbound),
                                                         std::make_move_iterator(m_bands.end()));
    m_bands.erase(unbound, m_bands.end());
    reportChange();
}

void TLZelDiagram::SimulationPrepared(TLSimulationManager*) {
    m_newestTime = 0;
    m_visibleStart = 0;
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        band->Clear();
}

void TLZelDiagram::BeforeSimulationStep(TLSimulationManager*, int time) {
    m_newestTime = time;
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        band->SetTime(time);
    Changed();
}

void TLZelDiagram::Changed() {
    if (OnChange)
        OnChange(this);
}

void TLZelDiagram::reportChange() {
    if (m_draft)
        m_draft->ShapeChanged(this);
}

void TLZelDiagram::WriteProperties(TLCadWriter& writer) {
    TLBase::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("MMperSec"));
    writer.WriteFloat(m_mmPerSec);
}

void TLZelDiagram::ForEachChild(const TLChildProc& proc) {
    for (const TLOwned<TLZelDiagramBand>& band : m_bands)
        proc(band.get());
}

void TLZelDiagram::BeforeDestruction() {
    freeBands();
    TLBase::BeforeDestruction();
}

// ---------------------------------------------------------------------------------------------------------

TLOwned<TLZelDiagramBand> CreateBandOfClass(const TLClass& bandClass, TLZelDiagram* diagram) {
    const auto it = std::find_if(std::begin(bandClasses), std::end(bandClasses), [&](const BandClass& known) {
        return known.metaObject == bandClass.metaObject;
    });
    return it == std::end(bandClasses) ? nullptr : it->create(diagram);
}

void RegisterDiagramClasses() {
    TLClassList::RegisterModule("diagram", {&TLClass::Of<TLZelDiagram>(), &TLClass::Of<TLZelDigitalBand>(),
                                            &TLClass::Of<TLZelAnalogueBand>()});
}
