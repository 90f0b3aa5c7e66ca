/*
 * Ties a draft, two rulers, a corner and two scroll bars into one editor widget, and moves
 * drawings between it and files. The constructor makes the frame; AfterConstruction then makes the
 * draft, which the zoom, scroll and file methods need. A zoom change goes through applyZoom to
 * Relayout, which measures the scaled paper, sizes the scroll bars and returns them to zero;
 * scroll moves end in horizontalScrolled or verticalScrolled, which keep draft and rulers in step.
 * Loading works on the live draft, so a failed read is undone from a snapshot; saving replaces the
 * file once the whole text is written.
 */
#include "cad/widgets/Cad.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/utils/AtomicFile.h"
#include "cad/utils/DrawingMemoryScope.h"
#include "cad/widgets/ExceptionGuard.h"
#include "cad/widgets/Ruler.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The number of the next default document name, counted per process.
int nextDocumentNumber = 0;

// The array has four bytes with its closing zero; a QByteArrayView made from it ends at the zero,
// so SaveToFile writes three. The mark lets a later read recognise the text as UTF-8.
constexpr char utf8Bom[] = "\xEF\xBB\xBF";

// The resolution of the screen the editor starts on.
int screenDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    return static_cast<int>(
        roundHalfEven(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()));
}

// The text of a drawing file: its byte-order mark names the encoding; without one it is Windows-1252.
QString decodeDrawingFile(const QByteArray& bytes) {
    qsizetype markSize = 0;
    QStringDecoder decoder = TLTextLines::DecoderFor(bytes, markSize);
    return decoder.decode(QByteArrayView(bytes).sliced(markSize));
}

// A notch's new wheel zoom in per cent, within the first and the last zoom step.
int wheelZoomPercent(double percent, int delta) {
    // 100 becomes 106 and then 112 (from 112.36); the other way 100 becomes 94. Going up is held
    // to the upper limit alone, so a notch up from a typed zoom above the wheel's range falls back
    // to the upper end of that range.
    if (delta > 0)
        return static_cast<int>(
            std::min<int64_t>(roundHalfEven(percent * 1.06L), TLCad::MaxWheelZoomPercent));
    return static_cast<int>(std::max<int64_t>(roundHalfEven(percent / 1.06L), TLCad::MinWheelZoomPercent));
}

bool isArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

int clampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

TLCad::TLCad(QWidget* parent)
    : QWidget(parent), m_header(std::make_unique<TLCadHeader>()), m_dpiX(screenDpi(true)),
      m_dpiY(screenDpi(false)) {
    setAutoFillBackground(true);
    QPalette panel = palette();
    panel.setColor(QPalette::Window, panel.color(QPalette::Button));
    setPalette(panel);
    setFocusPolicy(Qt::ClickFocus);

    m_horizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_horizontalScrollBar->setSingleStep(10);
    m_verticalScrollBar = new QScrollBar(Qt::Vertical, this);
    m_verticalScrollBar->setSingleStep(10);
    connect(m_horizontalScrollBar, &QScrollBar::valueChanged, this, &TLCad::horizontalScrolled);
    connect(m_verticalScrollBar, &QScrollBar::valueChanged, this, &TLCad::verticalScrolled);

    const auto statusText = [this](TLGraphicControl* sender, const QString& text) {
        if (OnStatusText)
            OnStatusText(sender, text);
    };
    m_horizontalRuler = new TLHorizontalRuler(this, m_dpiX, m_dpiY);
    // The rulers begin at RulerSize and the draft at RulerSize + Margin, so the rulers are shifted
    // by Margin to line up with the paper.
    m_horizontalRuler->SetOffset(Margin);
    m_horizontalRuler->OnStatusText = statusText;
    m_verticalRuler = new TLVerticalRuler(this, m_dpiX, m_dpiY);
    m_verticalRuler->SetOffset(Margin);
    m_verticalRuler->OnStatusText = statusText;
    m_rulerCorner = new TLRulerCorner(this, m_dpiX, m_dpiY);
    for (QWidget* child :
         {static_cast<QWidget*>(m_horizontalScrollBar), static_cast<QWidget*>(m_verticalScrollBar),
          static_cast<QWidget*>(m_horizontalRuler), static_cast<QWidget*>(m_verticalRuler),
          static_cast<QWidget*>(m_rulerCorner)})
        child->installEventFilter(this);
}

// Has to run before zooming, scrolling, saving or loading, since those use m_draft without a
// check; Relayout does check, because a resize may come earlier. applyZoom is called directly, as
// SetZoomPercent returns early for a zoom equal to m_zoom. The changed flag is cleared last and
// without an event, since the set-up may have set it through OnChange.
void TLCad::AfterConstruction() {
    m_draft = CreateDraft(this, m_dpiX, m_dpiY);
    installDraftHandlers();
    applyZoom(1.0);
    SetScale(Cad::scMM);
    GetFileName();
    m_cadChanged = false;
}

TLCad::~TLCad() {
    // From here SetCadChanged does nothing, and the draft's host and handlers are cleared before
    // it is deleted, so its teardown does not call through them into an editor that is losing its
    // parts.
    m_destroying = true;
    if (m_draft) {
        m_draft->SetHost(nullptr);
        m_draft->OnLayoutChanged = nullptr;
        m_draft->OnChange = nullptr;
        m_draft->OnStatusText = nullptr;
    }
    delete m_draft;
    delete m_rulerCorner;
    delete m_verticalRuler;
    delete m_horizontalRuler;
    delete m_horizontalScrollBar;
    delete m_verticalScrollBar;
    m_header.reset();
}

TLDraft* TLCad::CreateDraft(QWidget* owner, int dpiX, int dpiY) {
    return new TLDraft(owner, dpiX, dpiY);
}

void TLCad::installDraftHandlers() {
    m_draft->SetHost(this);
    m_draft->installEventFilter(this);
    m_draft->OnLayoutChanged = [this](TLDraft*) { Relayout(); };
    m_draft->OnChange = [this](TLBase*) { SetCadChanged(true); };
    m_draft->OnStatusText = [this](TLGraphicControl* sender, const QString& text) {
        if (OnStatusText)
            OnStatusText(sender, text);
    };
}

// ---------------------------------------------------------------------------------------------------------
// File

QString TLCad::GetFileName() {
    // The first unnamed document is "NoName0", the next "NoName1". The name is kept, so later
    // calls use up no number; AfterConstruction asks for it, so an editor takes its number even
    // when a file is loaded straight afterwards.
    if (m_fileName.isEmpty())
        m_fileName = QStringLiteral("NoName") + QString::number(nextDocumentNumber++);
    return m_fileName;
}

QString TLCad::GetFileNameOnly() {
    return QFileInfo(GetFileName()).fileName();
}

void TLCad::SetCadChanged(bool value) {
    // Equal values raise no event. LoadFromFile relies on this: with m_cadChanged set to true
    // beforehand, the changes that the draft reports during the read end here.
    if (m_destroying || value == m_cadChanged)
        return;
    m_cadChanged = value;
    if (OnCadChanged)
        OnCadChanged(this);
}

bool TLCad::IsSystemFile() const {
    return m_header->GetSystemFile();
}

void TLCad::SetSystemFile(bool value) {
    m_header->SetSystemFile(value);
}

TLReaderClass TLCad::GetReaderClass() const {
    return readerClassOf<TLCadReader>();
}

void TLCad::writeDocument(TLCadWriter& writer) {
    writer.BeginHeader();
    m_header->WriteHeader(writer);
    writer.EndHeader();
    writer.WriteObject(m_draft);
}

void TLCad::SaveToFile(const QString& fileName) {
    m_fileName = fileName;
    m_draft->DeselectAll();
    if (m_cadChanged)
        m_header->SetDateTimeChanged(TLCadHeader::Now());
    TAtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ECadFileError(tr("Datei %1 kann nicht erstellt werden").arg(fileName));
    // The text goes into the temporary file piece by piece; a failed write or rename leaves the old file
    // as it was.
    const QByteArrayView bom(utf8Bom);
    bool written = file.write(bom.data(), bom.size()) == bom.size();
    if (written) {
        TLCadWriter writer(&file);
        writeDocument(writer);
        written = writer.Finish();
    }
    // Commit is not tried after a failed write; the exception then destroys file, which removes
    // its uncommitted copy.
    if (!written || !file.Commit())
        throw ECadFileError(tr("Fehler beim Schreiben der Datei %1").arg(fileName));
    m_hasFile = true;
    SetCadChanged(false);
}

QString TLCad::ReadDrawingFileText(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECadFileError(tr("Datei %1 kann nicht geöffnet werden").arg(fileName));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when it stops on an error, so the file's error state is
    // what tells a broken read from a complete one.
    if (file.error() != QFileDevice::NoError)
        throw ECadFileError(tr("Fehler beim Lesen der Datei %1").arg(fileName));
    return decodeDrawingFile(bytes);
}

ReadOutcome TLCad::LoadFromFile(const QString& fileName) {
    // Declared first and so destroyed last: it also covers the reader's own clean-up and the
    // removal of layers in giveUpLoad.
    const TLDrawingMemoryScope memory;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECadFileError(tr("Datei %1 kann nicht geöffnet werden").arg(fileName));
    // The file is decoded piece by piece as it is read, so a large drawing is never held whole as text.
    TLTextLines lines(&file);
    const QString fileNameBefore = m_fileName;
    const bool changedBefore = m_cadChanged;
    const int layerCountBefore = m_draft->LayerCount();
    const QString settingsBefore = settingsText();
    m_fileName = fileName;
    const std::unique_ptr<TLReader> reader = GetReaderClass()(true);
    // Changes reported while reading raise no event; the reset at the end does.
    m_cadChanged = true;
    ReadOutcome outcome;
    try {
        outcome = reader->ReadFromLines(this, lines);
        if (lines.Failed())
            throw ECadFileError(tr("Fehler beim Lesen der Datei %1").arg(fileName));
        // A picture or any other file renamed to a drawing would open as an empty drawing and be
        // overwritten by the next save.
        if (!outcome.foundBlock)
            throw EReadError(
                tr("Die Datei %1 ist keine Zeichnung: sie enthält weder einen Dateikopf noch ein Objekt.")
                    .arg(fileName));
    } catch (...) {
        // Undone while m_cadChanged is still true, so changes reported by the undoing raise no
        // event; the old name and flag are put back after it.
        giveUpLoad(layerCountBefore, settingsBefore);
        m_fileName = fileNameBefore;
        m_cadChanged = changedBefore;
        throw;
    }
    m_hasFile = true;
    // Reset first, so that a listener hears of the change of a drawing cut short.
    SetCadChanged(false);
    // The flag was true during the read, so the reset above raises an event even for an editor
    // that was unchanged before. A file cut short raises a second one, from false to true.
    if (outcome.endedInsideBlock)
        SetCadChanged(true);
    return outcome;
}

// Follows the order of writeDocument, but writes the draft's own properties and paper size instead
// of the whole draft. Without the layers the snapshot stays small, and reading it back in
// giveUpLoad adds none to those kept.
QString TLCad::settingsText() {
    TLCadWriter writer;
    writer.BeginHeader();
    m_header->WriteHeader(writer);
    writer.EndHeader();
    writer.BeginObject(m_draft);
    m_draft->WriteProperties(writer);
    writer.WriteObject(m_draft->GetPaperSize());
    writer.EndObject();
    return writer.GetText();
}

// Deletes from the top down, so the indices still to be visited stay valid: with 3 layers before
// and 5 now, 4 and then 3 go.
void TLCad::giveUpLoad(int layerCountBefore, const QString& settingsBefore) {
    // A read only appends layers: the layers that the file added go again, and the header, the draft's
    // settings and the paper size are read back from before.
    for (int i = m_draft->LayerCount() - 1; i >= layerCountBefore; --i)
        m_draft->DeleteLayer(i);
    // The text was written by this editor a moment ago; should it fail all the same, the load's own error
    // is the one the caller hears of.
    try {
        GetReaderClass()(true)->ReadFromText(this, settingsBefore);
    } catch (const std::exception&) {
    }
    m_draft->update();
}

// ---------------------------------------------------------------------------------------------------------
// Scale and zoom

Cad::TScale TLCad::GetScale() const {
    return m_draft->GetScale();
}

void TLCad::SetScale(Cad::TScale scale) {
    m_draft->SetScale(scale);
    m_draft->update();
}

void TLCad::DraftScaleChanged(Cad::TScale scale) {
    for (TLGraphicControl* control :
         {static_cast<TLGraphicControl*>(m_horizontalRuler), static_cast<TLGraphicControl*>(m_verticalRuler),
          static_cast<TLGraphicControl*>(m_rulerCorner)}) {
        control->SetScale(scale);
        control->update();
    }
}

namespace {

// The largest zoom at which the pixel positions of any two model coordinates (they differ by up to
// 2^32 - 1 nm) still differ by less than 2^31 at the larger resolution; a larger typed zoom is taken as
// this one, so the pixel arithmetic never overflows.
double maxZoomPercent(int dpiX, int dpiY) {
    constexpr long double intMax = 2147483647.0L;
    constexpr long double widestSpan = 4294967295.0L;
    constexpr long double nmPerInchTimes100 = 2540000000.0L;
    // At 96 dpi the result is 13229166 per cent: about half of 2540000000 (25400000 nm per inch
    // times 100), divided by 96. The lower bound of 1 keeps a resolution of 0 out of the division.
    const long double dpi = std::max(1, std::max(dpiX, dpiY));
    return static_cast<double>(std::floor(intMax * nmPerInchTimes100 / (widestSpan * dpi)));
}

} // namespace

void TLCad::SetZoomPercent(double percent) {
    double zoom = percent / 100.0;
    if (zoom == m_zoom)
        return;
    // These sizes are for a zoom of 1. With a view of 800 x 600 and a paper of 1000 x 1500, -1
    // fits the width and gives 0.8, while -2 fits the whole paper and gives 0.4, the smaller of
    // 0.4 and 0.8.
    const long double paperWidth = m_draft->PaperPixelWidth();
    const long double paperHeight = m_draft->PaperPixelHeight();
    // A fit needs a view and a paper to measure; no zoom of zero or less is ever set.
    if (percent == -1) {
        if (m_viewSize.width() <= 0 || paperWidth <= 0)
            return;
        zoom = static_cast<double>(m_viewSize.width() / paperWidth);
    } else if (percent == -2) {
        if (m_viewSize.width() <= 0 || m_viewSize.height() <= 0 || paperWidth <= 0 || paperHeight <= 0)
            return;
        zoom =
            static_cast<double>(std::min(m_viewSize.height() / paperHeight, m_viewSize.width() / paperWidth));
    }
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    applyZoom(std::min(zoom, maxZoomPercent(m_dpiX, m_dpiY) / 100.0));
}

void TLCad::applyZoom(double zoom) {
    m_zoom = zoom;
    for (TLGraphicControl* control :
         {static_cast<TLGraphicControl*>(m_draft), static_cast<TLGraphicControl*>(m_horizontalRuler),
          static_cast<TLGraphicControl*>(m_verticalRuler)})
        control->SetZoom(zoom);
    // The layout needs the new m_zoom. The event follows it, so a listener finds the layout
    // finished; it gets whole per cents, while m_zoom keeps its fraction.
    Relayout();
    if (OnZoomChanged)
        OnZoomChanged(this, static_cast<int>(roundHalfEven(static_cast<long double>(zoom) * 100)));
}

// ---------------------------------------------------------------------------------------------------------
// Layout and scrolling

void TLCad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void TLCad::Relayout() {
    if (!m_draft)
        return;
    const int w = width(), h = height();
    const int availableWidth = w - RulerSize - Margin - ScrollBarSize;
    const int availableHeight = h - RulerSize - Margin - ScrollBarSize;
    m_viewSize = QSize(availableWidth, availableHeight);

    m_rulerCorner->setGeometry(0, 0, RulerSize, RulerSize);
    m_horizontalRuler->setGeometry(RulerSize, 0, std::max(0, w - RulerSize - ScrollBarSize), RulerSize);
    m_verticalRuler->setGeometry(0, RulerSize, RulerSize, std::max(0, h - RulerSize - ScrollBarSize));

    const int64_t paperWidth = roundHalfEven(static_cast<long double>(m_draft->PaperPixelWidth()) * m_zoom);
    const int64_t paperHeight = roundHalfEven(static_cast<long double>(m_draft->PaperPixelHeight()) * m_zoom);
    m_paperSize = QSize(clampToInt(paperWidth), clampToInt(paperHeight));

    m_horizontalScrollBar->setGeometry(RulerSize + Margin + 1, h - ScrollBarSize, std::max(0, availableWidth),
                                       ScrollBarSize);
    layoutScrollBar(m_horizontalScrollBar, paperWidth, availableWidth, w);
    m_verticalScrollBar->setGeometry(w - ScrollBarSize, RulerSize + Margin + 1, ScrollBarSize,
                                     std::max(0, availableHeight));
    layoutScrollBar(m_verticalScrollBar, paperHeight, availableHeight, h);

    // Signals were blocked while the ranges changed, so this is what brings the draft and the
    // rulers in line with the bars. A caller that wants to keep its place must call ScrollTo
    // afterwards, as DoMouseWheel does.
    setScrollBarPosition(m_horizontalScrollBar, 0);
    setScrollBarPosition(m_verticalScrollBar, 0);

    m_draft->setGeometry(RulerSize + Margin, RulerSize + Margin,
                         clampToInt(std::min<int64_t>(availableWidth, paperWidth)),
                         clampToInt(std::min<int64_t>(availableHeight, paperHeight)));
}

// extent is the editor's full width or height and sets the steps. Paper 1000, view 800 and extent
// 850 give a range of 0 to 200, a single step of 85 and a page step of 283. Signals are blocked
// because a smaller range can change the value and would start a scroll in the middle of the
// layout.
void TLCad::layoutScrollBar(QScrollBar* bar, int64_t paperPixels, int viewPixels, int extent) {
    const QSignalBlocker blocker(bar);
    if (paperPixels < viewPixels) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
        return;
    }
    bar->setEnabled(true);
    bar->setRange(0, clampToInt(paperPixels - viewPixels));
    bar->setSingleStep(std::max(1, extent / 10));
    bar->setPageStep(std::max(1, extent / 3));
}

// QScrollBar reports valueChanged for a changed value only, so the slot is called by hand and runs
// once even when the position stays the same. It gets bar->value(), which the bar has held within
// its range.
void TLCad::setScrollBarPosition(QScrollBar* bar, int position) {
    {
        const QSignalBlocker blocker(bar);
        bar->setValue(position);
    }
    if (bar == m_horizontalScrollBar)
        horizontalScrolled(bar->value());
    else
        verticalScrolled(bar->value());
}

void TLCad::horizontalScrolled(int position) {
    m_draft->SetScrollX(position);
    m_horizontalRuler->SetScrollX(position);
    m_draft->update();
    m_horizontalRuler->update();
    if (OnScroll)
        OnScroll(this, position, m_verticalScrollBar->value());
}

void TLCad::verticalScrolled(int position) {
    m_draft->SetScrollY(position);
    m_verticalRuler->SetScrollY(position);
    m_draft->update();
    m_verticalRuler->update();
    if (OnScroll)
        OnScroll(this, m_horizontalScrollBar->value(), position);
}

QPoint TLCad::GetScrollPosition() const {
    return {m_horizontalScrollBar->value(), m_verticalScrollBar->value()};
}

void TLCad::ScrollTo(QPoint position) {
    const auto clamp = [](int value, int paper, int view) {
        return std::max(0, std::min(value, paper - view));
    };
    setScrollBarPosition(m_horizontalScrollBar, clamp(position.x(), m_paperSize.width(), m_viewSize.width()));
    setScrollBarPosition(m_verticalScrollBar, clamp(position.y(), m_paperSize.height(), m_viewSize.height()));
}

void TLCad::ScrollBy(QPoint& from, const QPoint& to) {
    // The paper follows the pointer: moving from x 50 to 40 raises the scroll position by 10. from
    // then takes the new point, so the next move is measured from there.
    ScrollTo(GetScrollPosition() + from - to);
    from = to;
}

// ---------------------------------------------------------------------------------------------------------
// Wheel and keys

void TLCad::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Some wheels report parts of a notch, which add up here until a full one is reached; two
    // halves make one step. A part left over stays for the next event, and turning back reduces
    // it.
    m_wheelRemainder += event->angleDelta().y();
    const QPoint pos = event->position().toPoint();
    // After a failed notch the notches still pending are dropped.
    GuardEvent(
        [&] {
            while (std::abs(m_wheelRemainder) >= WheelNotch) {
                const int notch = m_wheelRemainder > 0 ? WheelNotch : -WheelNotch;
                m_wheelRemainder -= notch;
                DoMouseWheel(event->modifiers(), notch, pos);
            }
        },
        [this] { m_wheelRemainder = 0; });
}

bool TLCad::DoMouseWheel(Qt::KeyboardModifiers, int delta, QPoint pos) {
    if (delta == 0)
        return true;
    switch (m_mouseWheelAction) {
    case Cad::mwZoom: {
        // Remembers the model point under the pointer, as a new zoom resets the scrolling. If that
        // point then lies at pixel 500 with scroll 0 and the pointer is at 200, ScrollTo gets 300
        // and brings it back under the pointer. Adding the current position keeps the sum right
        // when the zoom did not change and nothing was reset.
        const QPoint draftPos = pos - m_draft->pos();
        const TPoint model{m_draft->ScreenToModelX(draftPos.x()), m_draft->ScreenToModelY(draftPos.y())};
        SetZoomPercent(wheelZoomPercent(GetZoomPercent(), delta));
        const QPoint pixel(m_draft->ModelToScreenX(model.x), m_draft->ModelToScreenY(model.y));
        ScrollTo(pixel + GetScrollPosition() - draftPos);
        break;
    }
    case Cad::mwPanning: {
        const int step = m_verticalScrollBar->pageStep();
        setScrollBarPosition(m_verticalScrollBar, m_verticalScrollBar->value() + (delta > 0 ? -step : step));
        break;
    }
    case Cad::mwNone:
        break;
    }
    return true;
}

bool TLCad::handleArrowKey(QKeyEvent* event) {
    if (!isArrowKey(event->key()))
        return false;
    m_draft->MoveSelectionByKey(event->key(), event->modifiers());
    return true;
}

bool TLCad::handleArrowKeyGuarded(QKeyEvent* event) {
    bool handled = isArrowKey(event->key()); // a failed move still counts as handled
    GuardEvent([&] { handled = handleArrowKey(event); });
    return handled;
}

void TLCad::keyPressEvent(QKeyEvent* event) {
    if (handleArrowKeyGuarded(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool TLCad::eventFilter(QObject* watched, QEvent* event) {
    // Runs before the child sees the key, so arrow keys move the selection even when a scroll bar
    // has the focus, instead of scrolling it.
    if (event->type() == QEvent::KeyPress && handleArrowKeyGuarded(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// The draft's host

void TLCad::DraftMouseMoved(int x, int y) {
    m_horizontalRuler->ShowMouseMarker(m_draft, x, false);
    m_verticalRuler->ShowMouseMarker(m_draft, y, false);
}

void TLCad::DraftMouseLeft() {
    m_horizontalRuler->ShowMouseMarker(m_draft, 0, true);
    m_verticalRuler->ShowMouseMarker(m_draft, 0, true);
}

void TLCad::FocusEditor() {
    // The focus goes to the editor itself, whose keyPressEvent handles the arrow keys.
    setFocus(Qt::MouseFocusReason);
}
