#pragma once

// The recorded path-time diagram of a draft. TLZelDiagram holds one band per recorded element on a common
// time axis; while a simulation runs, each band records the state values that its element reports through
// IStateDiagram. A digital band keeps the changes only; an analogue band keeps the changes and, of a run of
// equal values, its first and its latest sample. The diagram and its bands (colour and element) are written
// with the draft; the recorded points are not.

#include "cad/core/Base.h"
#include "cad/core/Shape.h"
#include "cad/core/Types.h"

#include <QString>
#include <functional>
#include <vector>

class QPainter;
class TLDraft;
class TLSimulationManager;
class TLZelDiagram;
class IStateDiagram;

// One recorded sample: the simulated time in milliseconds and the value in force from then on.
struct TLDiagramPoint {
    int time = 0;
    double value = 0;

    friend bool operator==(const TLDiagramPoint&, const TLDiagramPoint&) = default;
};

// The recording of one element. A band belongs to its diagram; it follows its element through the
// element's state-change callback and its free-notification.
class TLZelDiagramBand : public TLBase {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(TLShape* Shape READ GetShape WRITE SetShape)
public:
    explicit TLZelDiagramBand(TLZelDiagram* diagram) : m_diagram(diagram) {}

    // The pen colour of the curve.
    TColor GetColor() const { return m_color; }
    void SetColor(TColor value) { m_color = value; }
    // The recorded element; empty until the band is bound.
    TLShape* GetShape() const { return m_shape; }
    // Binds the band to shape: free-notification, the shape's state-change callback, and the shape's
    // identification, part number, range, state count and kind. A shape that cannot be recorded (none,
    // no IStateDiagram, or one that another band of the diagram records already) is not bound, and the
    // band keeps what it had.
    void SetShape(TLShape* shape);

    // Records value at the current time; the bound shape calls it when it reports a state.
    virtual void AddValue(TLBase* sender, double value) = 0;
    // The time at which the next values are recorded (ms).
    void SetTime(int time) { m_currentTime = time; }
    // Frees the points; current time and last value go back to 0.
    void Clear();

    TLZelDiagram* GetDiagram() const { return m_diagram; }
    const std::vector<TLDiagramPoint>& GetPoints() const { return m_points; }
    int GetCurrentTime() const { return m_currentTime; }
    QString GetIdentification() const { return m_identification; }
    QString GetPartNumber() const { return m_partNumber; }
    int GetMaxValue() const { return m_maxValue; }
    int GetMinValue() const { return m_minValue; }
    int GetStateCount() const { return m_stateCount; }
    bool IsDigital() const { return m_digital; }
    // Set while the band leaves its diagram because its shape is being freed.
    bool IsBeingRemoved() const { return m_beingRemoved; }

    // --- Layout and drawing (pixels) ---
    // The band's rectangle; the middle line lies halfway between its top and bottom. With a canvas, the
    // part number and identification are shortened to fit labelWidth pixels.
    void SetBounds(const TRect& rect, QPainter* canvas, int labelWidth);
    TRect GetBounds() const { return m_rect; }
    int GetMiddleLine() const { return m_middleLine; }
    QString GetShortPartNumber() const { return m_shortPartNumber; }
    QString GetShortIdentification() const { return m_shortIdentification; }
    // The width in canvas of the whole part number or identification, the wider one.
    int LabelWidth(QPainter& canvas) const;
    // The lines along the band's top and bottom, the labels, and the value scale of the band's kind.
    virtual void DrawGrid(QPainter& canvas);
    // The curve from start to end (ms) at pixelsPerSecond, from the value in force at start.
    virtual void DrawCurve(QPainter& canvas, int start, double pixelsPerSecond, int end);
    // The index of the first point at or after start and the value in force at start; the search starts
    // at the index of the previous call, so painting near the newest points stays fast on long runs.
    int FindStart(int start, double& value);
    // The pixel Y of value within the band; a band whose range is empty counts it as 1.
    int ValueToPixel(double value) const;

    // ILBase: "Color", then "#Shape" (the shape's name) when the band is bound.
    void WriteCustomProperties(TLCadWriter& writer) override;
    // The recorded shape is being freed: the band leaves its diagram and frees itself.
    void Notification(TLBase* object) override;

protected:
    // Unbinds from the shape, then the inherited teardown.
    void BeforeDestruction() override;

    bool HasPoints() const { return !m_points.empty(); }
    double GetLastValue() const { return m_lastValue; }
    // Appends (current time, value) and remembers value as the last one.
    void AppendPoint(double value);
    // The newest point takes the current time.
    void MoveLastPointToCurrentTime() { m_points.back().time = m_currentTime; }
    // The value labels of the band's kind, right-aligned left of the band.
    virtual void DrawValueScale(QPainter& canvas) = 0;
    // Whether the curve steps (holds each value until the next point) or joins the points straight.
    virtual bool DrawsSteps() const = 0;
    // The value label text at its value's height.
    void DrawValueLabel(QPainter& canvas, int value, int y);

private:
    void bind(TLShape* shape, IStateDiagram* recordable);
    void unbind();

    TLZelDiagram* m_diagram;
    TLShape* m_shape = nullptr;
    TColor m_color = clBlack;
    std::vector<TLDiagramPoint> m_points;
    int m_currentTime = 0;
    double m_lastValue = 0;
    QString m_identification;
    QString m_partNumber;
    int m_maxValue = 0;
    int m_minValue = 0;
    int m_stateCount = 0;
    bool m_digital = false;
    bool m_beingRemoved = false;
    TRect m_rect;
    int m_middleLine = 0;
    QString m_shortPartNumber;
    QString m_shortIdentification;
    int m_drawCursor = 0;
};

// A band of an element with a few discrete states: it keeps the changes only.
class TLZelDigitalBand : public TLZelDiagramBand {
    Q_OBJECT
public:
    using TLZelDiagramBand::TLZelDiagramBand;

    // A point when the band has none yet or the value differs from the last one.
    void AddValue(TLBase* sender, double value) override;

protected:
    // Every whole value from the minimum to the maximum.
    void DrawValueScale(QPainter& canvas) override;
    bool DrawsSteps() const override { return true; }
};

// A band of a continuous value: it keeps the changes and, of a run of equal values, the first and the
// latest sample.
class TLZelAnalogueBand : public TLZelDiagramBand {
    Q_OBJECT
public:
    using TLZelDiagramBand::TLZelDiagramBand;

    void AddValue(TLBase* sender, double value) override;

protected:
    // The minimum at the bottom and the maximum at the top.
    void DrawValueScale(QPainter& canvas) override;
    bool DrawsSteps() const override { return false; }

private:
    // How many points of the current run of equal values the band holds (1 or 2).
    int m_repeatCount = 0;
};

class TLZelDiagram : public TLBase {
    Q_OBJECT
    Q_PROPERTY(double MMperSec READ GetMMperSec WRITE SetMMperSec)
public:
    using TNotifyEvent = std::function<void(TLZelDiagram* sender)>;

    // A new diagram takes the time scale of the setting WidthPerSecond (6 without settings), AutoFeed on.
    explicit TLZelDiagram(TLDraft* draft);

    TLDraft* GetDraft() const { return m_draft; }
    // The time scale in millimetres per second.
    double GetMMperSec() const { return m_mmPerSec; }
    // Stores the value, nothing else: a file writes back what it read.
    void SetMMperSec(double value) { m_mmPerSec = value; }
    // The time scale that painting and scrolling use: MMperSec limited to MinMMperSec .. MaxMMperSec, and
    // 6 for a value that is not a number, so no scale divides by zero or makes the axis loops endless.
    double GetEffectiveMMperSec() const;
    static constexpr double MinMMperSec = 0.01;
    static constexpr double MaxMMperSec = 1000;
    bool GetAutoFeed() const { return m_autoFeed; }
    // Fires OnAutoFeedChange when the value changes.
    void SetAutoFeed(bool value);
    // The simulated time of the latest step (ms).
    int GetNewestTime() const { return m_newestTime; }
    int GetVisibleStart() const { return m_visibleStart; }

    // --- Bands ---
    // A digital or analogue band (by the shape's IsDigital) for shape in color; nothing and empty when
    // shape cannot be recorded or records like a shape that has a band already. The draft hears of it.
    TLZelDiagramBand* AddBand(TLShape* shape, TColor color);
    // Appends a band that the drawing reader created under this diagram; the draft hears of it.
    void AddLoadedBand(TLOwned<TLZelDiagramBand> band);
    // Frees every band; the draft hears of it.
    void ClearBands();
    TLZelDiagramBand* GetBand(int index) const { return m_bands.at(index).get(); }
    int GetBandCount() const { return static_cast<int>(m_bands.size()); }
    // The direct children of the draft's layer "Drawing" that can be recorded, in child order.
    TLShapeList GetStateDiagramShapes() const;
    // The band that records shape; empty when none.
    TLZelDiagramBand* FindBand(const TLShape* shape) const;
    // Takes band out of the list without freeing it (its shape is being freed and the band frees
    // itself); Changed, and the draft hears of it.
    void RemoveBand(TLZelDiagramBand* band);
    // The read has ended: bands that the read could not bind to a shape are dropped.
    void EndLoad();

    // --- Simulation (the document wires the manager's events to these) ---
    // A run was prepared: newest time and visible start 0, every band cleared.
    void SimulationPrepared(TLSimulationManager* sender);
    // Before each step: newest time and every band's current time := time (ms); Changed.
    void BeforeSimulationStep(TLSimulationManager* sender, int time);

    // Fires OnChange.
    void Changed();

    // --- Layout and painting, in pixels at 96 per inch; millimetre Y counts upwards from the area's bottom
    // ---
    // round(mm / 25.4 * 96), at least 1.
    static int MMToPixel(double mm);
    static double PixelToMM(int pixels);
    int XToPixel(double mm) const;
    int YToPixel(double mm) const;
    // The width of text as canvas draws it, the measure of every label.
    static int TextWidth(QPainter& canvas, const QString& text);
    // Lays out the plot and the bands in the area. With a canvas the band labels' column (12 mm, with the
    // plot 15 mm from the left) widens to the widest part number or identification, up to half the area,
    // and the plot moves right by as much; longer labels are shortened to the column. Without a canvas the
    // column keeps its last width.
    void SetBounds(QPainter* canvas, int left, int top, int width, int height);
    // The plot rectangle in pixels.
    TRect GetPlotRect() const { return m_plot; }
    // The left, right and top edges of the plot in millimetres.
    double GetPlotLeftMM() const { return m_plotLeftMM; }
    double GetPlotRightMM() const { return m_plotRightMM; }
    double GetPlotTopMM() const { return m_plotTopMM; }
    // The time axis, the captions and the bands, the visible window following the newest time while
    // AutoFeed is on.
    void Paint(QPainter& canvas);
    // The window of the last Paint (ms) and its scale.
    int GetVisibleEnd() const { return m_visibleEnd; }
    int GetDrawEnd() const { return m_drawEnd; }
    double GetPixelsPerSecond() const { return m_pixelsPerSecond; }
    // The seconds between two time labels when the widest label is labelWidth pixels wide.
    int LabelStep(int labelWidth) const;
    // AutoFeed off; the visible start moves back by deltaX pixels of time, not below 0; Changed.
    void ScrollBy(int deltaX);

    // ILBase: "MMperSec" after the inherited properties; the bands are the nested objects.
    void WriteCustomProperties(TLCadWriter& writer) override;
    void ForEachChild(const TLChildProc& proc) override;

    TNotifyEvent OnAutoFeedChange;
    TNotifyEvent OnChange;

protected:
    // Frees the bands (they let go of their shapes), then the inherited teardown.
    void BeforeDestruction() override;

private:
    // The drawing area in pixels.
    struct Area {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    bool recordsLikeBandedShape(const TLShape* shape) const;
    // Sizes the label column and the plot's left edge to the bands' labels.
    void fitLabelColumn(QPainter& canvas);
    void layOutBands(QPainter* canvas);
    void updateVisibleWindow();
    void drawTimeAxis(QPainter& canvas);
    void drawCaptions(QPainter& canvas);
    void drawBands(QPainter& canvas);
    QString documentFileName() const;
    void freeBands();
    void reportChange();

    TLDraft* m_draft;
    std::vector<TLOwned<TLZelDiagramBand>> m_bands;
    double m_mmPerSec;
    bool m_autoFeed = true;
    int m_newestTime = 0;
    int m_visibleStart = 0;
    int m_visibleEnd = 0;
    int m_drawEnd = 0;
    double m_pixelsPerSecond = 0;
    Area m_area;
    TRect m_plot;
    double m_plotLeftMM;
    int m_labelColumnWidth;
    double m_plotRightMM = 0;
    double m_plotTopMM = 0;
};

// A new band of a registered band class under diagram; empty for a class that is no band class.
TLOwned<TLZelDiagramBand> CreateBandOfClass(const TLClass& bandClass, TLZelDiagram* diagram);

// Registers the diagram and its band classes (once), so that the drawing reader can create them.
void RegisterDiagramClasses();
