/*
 * Checks the style tool bar, the zoom box, the context menu and the lookup of named objects in a
 * shown main window. Style tests put a value into the settings or click a menu item, then read it
 * back from the window, the selected shapes and the undo manager. Zoom tests type into the box and
 * press Return, then compare the document's zoom with the text the box shows afterwards. The
 * context menu is tested with a rectangle whose commands the test supplies and which records what
 * was executed.
 */
#include "cad/shapes/Rectangle.h"
#include "model/elements/ElementInterfaces.h"
#include "tests/support/WithLocale.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/ColorButton.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <climits>
#include <cmath>

// A rectangle that offers the commands a test gives it.
class CommandRectangle : public TLRectangle, public IShapeCommands {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;
    // The caption list alone decides how many commands there are, so clearing it turns this into a
    // shape without commands.
    int GetCommandCount() const override { return m_captions.size(); }
    void GetCommandCaption(int index, QString& caption) const override { caption = m_captions.at(index); }
    void ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) override {
        // Keeps the index and the position as they arrive, so a test can check which item was run
        // and in which coordinates.
        calls.append({index, QPoint(x, y)});
        lastProvider = provider;
    }
    QStringList m_captions;
    QList<QPair<int, QPoint>> calls;
    // Not owned; null until a command has been executed.
    INamedObjectProvider* lastProvider = nullptr;
};

namespace {

class MainFormStyles : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Shown, because tests below wait for a laid-out width and place the mouse cursor over the
        // draft.
        window = createShownMainForm();
    }
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    TLLayer* drawing() const { return draft()->FindLayer(QStringLiteral("Drawing")); }
    QToolButton* penWidth() const { return window->StyleButton(QStringLiteral("PenWidthButton")); }
    QStringList captions(QMenu* menu) const {
        QStringList texts;
        for (const QAction* item : menu->actions())
            texts.append(item->text());
        return texts;
    }
    // Setting the text alone doesn't apply it, so a Return key follows. sendEvent() delivers at
    // once and doesn't take ownership, which is why the event can live on the stack.
    void typeZoom(const QString& text) {
        QComboBox* box = window->ZoomComboBox();
        box->setCurrentText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
    }

    TZelMainForm* window = nullptr;
};

TEST_F(MainFormStyles, PenWidthItemsAndTheSettingsChoice) {
    const WithLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The captions depend on the locale, so the items are built again once German is in force.
    window->ApplyStyleSettings();
    EXPECT_EQ(captions(penWidth()->menu()),
              QStringList({"0,20 mm", "0,25 mm", "0,35 mm", "0,50 mm", "0,70 mm", "1,00 mm"}));
    // 350000 is 0,35 mm and is among the menu's widths, so it is kept. 123 matches none of them
    // and falls back to the first, 0,20 mm or 200000.
    const struct {
        int setting;
        int expected;
    } cases[] = {{350000, 350000}, {123, 200000}};
    for (const auto& item : cases) {
        ZelSettings()->SetPenWidth(item.setting);
        window->ApplyStyleSettings();
        EXPECT_EQ(window->PenWidthValue(), item.expected) << item.setting;
    }
}

TEST_F(MainFormStyles, APenWidthChoiceReachesTheSelectionAsOneUndoStep) {
    auto* first = TLRectangle::CreateAt(drawing(), draft(), 0, 0, 1000000, 1000000);
    auto* second = TLRectangle::CreateAt(drawing(), draft(), 2000000, 0, 3000000, 1000000);
    first->Select();
    second->Select();
    const WithLocale german(QLocale(QLocale::German, QLocale::Germany));
    window->ApplyStyleSettings();
    // Item 3, counted from 0, is "0,50 mm", which is 500000 in the shapes.
    window->StylePopupClick(penWidth()->menu()->actions().at(3));
    EXPECT_EQ(first->GetPenWidth(), 500000);
    EXPECT_EQ(second->GetPenWidth(), 500000);
    EXPECT_EQ(penWidth()->text(), QStringLiteral("0,50 mm"));
    // One entry for both rectangles, so a single undo covers the whole choice. Creating and
    // selecting them as done above adds none.
    EXPECT_EQ(draft()->GetUndoManager()->Count(), 1);
}

TEST_F(MainFormStyles, WithNothingSelectedAPenWidthOnlyReachesTheNextShape) {
    // There is no shape to change, hence no undo step, but the width is remembered and given to
    // the rectangle inserted next.
    window->StylePopupClick(penWidth()->menu()->actions().at(3));
    EXPECT_EQ(draft()->GetUndoManager()->Count(), 0);
    TLShape* shape = window->DraftInsertShape(draft(), 0, 0, TLDraft::ikRectangle, {});
    EXPECT_EQ(qobject_cast<TLDrawingShape*>(shape)->GetPenWidth(), 500000);
}

TEST_F(MainFormStyles, ColourButtonsStartWithDefaultDefaultAndNone) {
    EXPECT_EQ(window->TextColor(), clDefault);
    EXPECT_EQ(window->PenColor(), clDefault);
    EXPECT_EQ(window->BrushColor(), clNone);
    const QStringList entries = captions(window->ColorButton(QStringLiteral("PenColorButton"))->menu());
    EXPECT_EQ(entries, QStringList({"keine Farbe", "Weitere Farben.."}));
}

TEST_F(MainFormStyles, TheFontBoxKeepsTahoma) {
    // Doesn't ask whether the font is installed: the box has to show the name from the settings
    // either way.
    ZelSettings()->SetFontName(QStringLiteral("Tahoma"));
    window->ApplyStyleSettings();
    EXPECT_EQ(window->FontNameComboBox()->currentText(), QStringLiteral("Tahoma"));
}

// --- Zoom ---

TEST_F(MainFormStyles, TypedZoomValues) {
    // The cases run one after another in the same document. "abc" follows 75 and still gives 100,
    // so unreadable text sets 100 % and doesn't keep the previous zoom.
    const struct {
        const char* typed;
        int percent;
    } cases[] = {{"75", 75}, {"abc", 100}, {"3200", 3200}};
    for (const auto& item : cases) {
        typeZoom(QLatin1String(item.typed));
        EXPECT_EQ(qRound(window->ActiveDocument()->GetZoomPercent()), item.percent) << item.typed;
        EXPECT_EQ(window->ZoomComboBox()->currentText(),
                  QString::number(item.percent) + QStringLiteral(" %"));
    }
}

TEST_F(MainFormStyles, AHugeTypedZoomIsCappedForTheScreensResolution) {
    typeZoom(QStringLiteral("99999999"));
    const TLZelCAD* document = window->ActiveDocument();
    // (2^31 - 1) x 2,540,000,000 / ((2^32 - 1) x dpi), rounded down: 13,229,166 % at 96 dpi.
    const long double dpi = std::max(document->GetDPIX(), document->GetDPIY());
    // The product is about 5.45e18, more than the 53 bits of a double hold exactly. Rounding down
    // makes the cap a whole number, so it can be compared for equality.
    const double cap = std::floor(2147483647.0L * 2540000000.0L / (4294967295.0L * dpi));
    EXPECT_EQ(document->GetZoomPercent(), cap);
    if (dpi == 96) {
        EXPECT_EQ(cap, 13229166.0);
    }
    // At the cap the full model range of 2^32 - 1 units covers 2^31 - 1 pixels. A higher zoom
    // could wrap a screen coordinate around and swap the two ends.
    const int far = draft()->ModelToScreenX(INT_MAX);
    const int near = draft()->ModelToScreenX(INT_MIN);
    EXPECT_GT(far, near);
}

TEST_F(MainFormStyles, FitWidthIsAcceptedByName) {
    // A width at which the paper does not happen to fit at 100 %.
    window->resize(800, 700);
    ASSERT_TRUE(WaitUntil([&] { return window->ActiveDocument()->width() > 200; }));
    typeZoom(QStringLiteral("breite"));
    const int percent = qRound(window->ActiveDocument()->GetZoomPercent());
    // Unreadable text would give 100, so a value below 90 proves that the word was understood. The
    // box then shows the resulting number, not the word.
    EXPECT_LT(percent, 90);
    EXPECT_EQ(window->ZoomComboBox()->currentText(), QString::number(percent) + QStringLiteral(" %"));
}

TEST_F(MainFormStyles, WithoutADocumentTheBoxShowsHundredAndDoesNothing) {
    window->Action(QStringLiteral("CloseAllProjectsAction"))->trigger();
    ASSERT_EQ(window->TabCount(), 0);
    window->FillZoomComboBox();
    EXPECT_EQ(window->ZoomComboBox()->currentText(), QStringLiteral("100 %"));
    typeZoom(QStringLiteral("50"));
    // Return and loss of focus are both tried, and without a document neither may bring up a
    // message.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(window->ZoomComboBox(), &out);
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// --- Context menu ---

TEST_F(MainFormStyles, AShapesCommandsComeFirstAboveTheDivider) {
    auto* shape = TLBase::CreateWith<CommandRectangle>(
        [](CommandRectangle* made) {
            // A square from 0 to 50 mm; the point used below, 10 mm from both edges, lies well
            // inside it.
            made->SetBoundsRect({0, 0, 50000000, 50000000});
        },
        drawing(), draft(), QString());
    shape->m_captions = {QStringLiteral("Erster"), QStringLiteral("Zweiter")};
    const QPoint inside(draft()->ModelToScreenX(10000000), draft()->ModelToScreenY(10000000));
    // The popup takes the shape under the mouse cursor, so the cursor must be in place before the
    // menu is asked for.
    QCursor::setPos(draft()->mapToGlobal(inside));
    window->CadPopupMenuPopup();
    const QList<QAction*> items = window->CadPopupMenu()->actions();
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("Erster"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Zweiter"));
    EXPECT_TRUE(items.at(2)->isSeparator());
    EXPECT_TRUE(items.at(2)->isVisible());
    items.at(1)->trigger();
    ASSERT_EQ(shape->calls.size(), 1);
    EXPECT_EQ(shape->calls.first().first, 1);
    // Compared with where the cursor really is, not with the requested point, since the platform
    // decides where it ends up.
    EXPECT_EQ(shape->calls.first().second, draft()->mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(shape->lastProvider, static_cast<INamedObjectProvider*>(window));
    // A second popup must drop the earlier command items. The divider is then the first entry and
    // hidden, as nothing stands above it.
    shape->m_captions.clear();
    window->CadPopupMenuPopup();
    EXPECT_TRUE(window->CadPopupMenu()->actions().at(0)->isSeparator());
    EXPECT_FALSE(window->CadPopupMenu()->actions().at(0)->isVisible());
}

TEST_F(MainFormStyles, TheJunctionPartsAnswerOnlyTheExactName) {
    QObject parts;
    window->SetJunctionParts(&parts);
    EXPECT_EQ(window->GetNamedObject(QStringLiteral("CONNECTIONLIST")), &parts);
    // The comparison is case sensitive, and a name that doesn't match gives null.
    EXPECT_EQ(window->GetNamedObject(QStringLiteral("connectionlist")), nullptr);
}

} // namespace

#include "MainFormStyles_test.moc"
