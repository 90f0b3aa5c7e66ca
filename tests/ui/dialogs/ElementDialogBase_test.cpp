/*
 * Checks the element property dialogs: how they load an element, show it in a preview with
 * connection boxes, and write changes back on OK. The fixture prepares a new document with one
 * drawing layer for each test, and its helpers fill that layer with elements, connectors and part
 * numbers. A typical test creates an element, loads a dialog on it, edits widgets and compares the
 * element before and after pressing OK. A derived fixture adds a content database for the picture
 * page. Other tests cover static helpers without a dialog, the choice of dialog by shape, cleanup
 * when loading throws, and the window position shared between dialog classes.
 */
#include "cad/routines/Units.h"
#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Text.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "tests/support/model/TestElements.h"
#include "tests/ui/content/ContentDatabaseFixture.h"
#include "ui/UiServices.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/PropertyEditorTextDialogs.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

#include <QBuffer>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <stdexcept>

// An element whose dialog fails while loading.
class TLFailingDialogElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;
};

// Throws from LoadShape, so the form object already exists when loading breaks off and the caller
// has something to clean up.
class TFailingEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    using TSimulatableEditorDialogForm::TSimulatableEditorDialogForm;
    void LoadShape(TLShape*) override { throw std::runtime_error("load failed"); }
};

// A picture of a class of its own.
class TLTestPicture : public TLBitMap {
    Q_OBJECT
public:
    using TLBitMap::TLBitMap;
};

namespace {

// Elements, connectors and labels made by the helpers all go into the one draft opened in SetUp,
// so a test may combine them freely. Elements from addElement share the same top left corner and
// therefore overlap.
class ElementDialogTest : public DialogTest {
protected:
    // The base SetUp comes first. The layer is created last because it needs the draft, which in
    // turn comes from the document.
    void SetUp() override {
        DialogTest::SetUp();
        // SetUp runs before each test, but a function-local static is initialised once per
        // process, so the test element classes are registered a single time.
        static const bool registered = [] {
            RegisterTestElements();
            return true;
        }();
        (void)registered;
        document = newDocument();
        draft = document->GetZelDraft();
        layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    }

    // Places the element's top left corner at (10 mm, 10 mm). The default 20 x 10 size thus spans
    // x from 10 to 30 mm and y from 10 to 20 mm; tests rely on these edges when they put
    // connectors at x = 10 (left), x = 30 (right) or y = 10 (top).
    template <class T> T* addElement(int widthMm = 20, int heightMm = 10) {
        auto* element = TLBase::Create<T>(layer, draft, QString());
        element->SetBoundsRect(TRect{10 * kMillimetre, 10 * kMillimetre, (10 + widthMm) * kMillimetre,
                                     (10 + heightMm) * kMillimetre});
        return element;
    }
    // A connector of element with its link point at (x, y) facing direction and the given connection text.
    TLTestConnector* addConnector(TLShape* element, int x, int y, Cad::TLinkDirection direction,
                                  const QString& text) {
        auto* connector = TLBase::Create<TLTestConnector>(element, draft, QString());
        TLLinkPoint::CreateAt(connector, draft, x, y, direction);
        // Empty text is not set at all, so such a connector keeps the state it was created with.
        if (!text.isEmpty())
            connector->SetConnectionText(text);
        return connector;
    }

    // Gives element a part-number label (when it has none) showing partNumber.
    void numberElement(TLSimulatableElement* element, const QString& partNumber) {
        // The label is created before the number is set, and the assertion then confirms that the
        // number can be read back. ASSERT macros need a function returning void, and a failure
        // leaves only this helper, not the calling test.
        if (!element->GetPartNumberLabel())
            TLText::CreateAt(element, draft, 0, 0);
        element->SetPartNumber(partNumber);
        ASSERT_EQ(element->GetPartNumber(), partNumber);
    }

    // Assigned anew in SetUp for each test; the fixture itself does not delete them.
    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLShape* layer = nullptr;
};

// "Fremd" is not among the part list fields, so it gets no row, yet it has to survive OK. "Lager"
// is a field without a value, so it gets an empty row.
TEST_F(ElementDialogTest, UserDataPageShowsThePartListFieldsAndKeepsOtherEntries) {
    settings().SetUserFieldsPartList({{QStringLiteral("IdentNr"), true}, {QStringLiteral("Lager"), true}});
    // identNr and lager are the texts typed into the two rows; expected is the complete user data
    // after OK. In the first case the empty Lager row must not leave a "Lager=" line behind.
    struct Case {
        const char* name;
        QString identNr;
        QString lager;
        QStringList expected;
    };
    const Case cases[] = {
        {"Ok without changes",
         QStringLiteral("4711"),
         QString(),
         {QStringLiteral("Fremd=1"), QStringLiteral("IdentNr=4711")}},
        {"a row emptied removes its entry", QString(), QString(), {QStringLiteral("Fremd=1")}},
        {"a row filled adds its entry",
         QStringLiteral("4711"),
         QStringLiteral("B2"),
         {QStringLiteral("Fremd=1"), QStringLiteral("IdentNr=4711"), QStringLiteral("Lager=B2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new element, so entries written by an earlier case cannot carry
        // over.
        auto* element = addElement<TLSimulatableElement>();
        element->GetUserData()->SetValue(QStringLiteral("Fremd"), QStringLiteral("1"));
        element->GetUserData()->SetValue(QStringLiteral("IdentNr"), QStringLiteral("4711"));
        auto* dialog = loadDialog<TSimulatableBaseEditorDialogForm>(element);
        QTableWidget* rows = dialog->UserDataEditor();
        // Fatal on purpose: item() returns null for a row that does not exist, and the following
        // lines dereference it.
        ASSERT_EQ(rows->rowCount(), 2);
        EXPECT_EQ(rows->item(0, 0)->text(), QStringLiteral("IdentNr"));
        EXPECT_EQ(rows->item(0, 1)->text(), QStringLiteral("4711"));
        EXPECT_EQ(rows->item(1, 0)->text(), QStringLiteral("Lager"));
        EXPECT_EQ(rows->item(1, 1)->text(), QString());
        rows->item(0, 1)->setText(c.identNr);
        rows->item(1, 1)->setText(c.lager);
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_EQ(element->GetUserData()->GetLines(), c.expected);
    }
}

// The expected values show what remains of the 320 x 155 box after its margins: 552 * 0.5 = 276
// wide and 226 * 0.5 = 113 high. The smaller ratio of the two directions decides, capped at 1.0.
TEST_F(ElementDialogTest, PreviewIsNeverEnlargedAndKeepsItsMargins) {
    const QSize box(320, 155);
    // 276 / 76 and 113 / 38 are both above 1, so the cap applies and the small copy keeps its
    // size.
    EXPECT_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 76, 38), 1.0);
    // Here the width limits: 276 / 552 = 0.5, while the height alone would allow 113 / 113 = 1.0.
    // The next line is the reverse, with the height limiting.
    EXPECT_DOUBLE_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 552, 113), 0.5);
    EXPECT_DOUBLE_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 276, 226), 0.5);
    // A copy 0 wide or high limits no scale in that direction.
    EXPECT_DOUBLE_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 0, 226), 0.5);
    EXPECT_DOUBLE_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 552, 0), 0.5);
    // With neither direction limiting, only the cap of 1.0 is left.
    EXPECT_EQ(TSimulatableBaseEditorDialogForm::PreviewScaleFor(box, 0, 0), 1.0);
}

TEST_F(ElementDialogTest, AnElementWithoutExtentOpensAndPaints) {
    // Created directly instead of through addElement, which would give the element bounds.
    auto* element = TLBase::Create<TLSimulatableElement>(layer, draft, QString());
    ASSERT_EQ(element->GetWidth(), 0);
    auto* dialog = loadDialog<TSimulatableEditorDialogForm>(element);
    EXPECT_EQ(dialog->PreviewScale(), 1.0);
    dialog->show();
    // repaint() paints at once rather than queuing an event, and does nothing on a hidden widget,
    // so show() has to come before it.
    dialog->ShapePaintBox()->repaint();
    EXPECT_TRUE(dialog->isVisible());
}

// The box touches the link point with the side facing it and is centred along the other axis. For
// ldLeft that is x = 100 - 20 = 80 and y = 50 - 22 / 2 = 39; for ldTop it is x = 100 - 20 / 2 = 90
// and y = 50 - 22 = 28. A direction outside the known four, such as 99, yields (0, 0).
TEST_F(ElementDialogTest, EditsGoBesideTheirLinkPointByDirection) {
    const QPoint point(100, 50);
    const QSize edit(20, 22);
    const struct {
        int direction;
        QPoint expected;
    } cases[] = {{Cad::ldLeft, {80, 39}},
                 {Cad::ldTop, {90, 28}},
                 {Cad::ldRight, {100, 39}},
                 {Cad::ldBottom, {90, 50}},
                 {99, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(TSimulatableBaseEditorDialogForm::EditPosition(c.direction, point, edit), c.expected);
    }
}

TEST_F(ElementDialogTest, EditsOfOneSideSpreadOutwardsWithoutOverlap) {
    auto* element = addElement<TLSimulatableElement>(20, 10);
    // Three connectors on the left edge, 1 mm apart: their boxes would overlap.
    addConnector(element, 10 * kMillimetre, 14 * kMillimetre, Cad::ldLeft, QStringLiteral("1"));
    // Added before the middle one, so creation order differs from the order down the edge. The
    // texts number the connectors by height, and the boxes must follow height too.
    addConnector(element, 10 * kMillimetre, 16 * kMillimetre, Cad::ldLeft, QStringLiteral("3"));
    addConnector(element, 10 * kMillimetre, 15 * kMillimetre, Cad::ldLeft, QStringLiteral("2"));
    auto* dialog = loadDialog<TSimulatableBaseEditorDialogForm>(element);
    ASSERT_EQ(dialog->ConnectionEdits().size(), 3u);
    // The preview is centred before the boxes are placed, so that they are laid out against its
    // final position.
    dialog->CentrePreview();
    dialog->PlaceConnectionEdits();

    // Looks the boxes up by their text, which makes the checks independent of the order in
    // ConnectionEdits.
    QMap<QString, QLineEdit*> byText;
    for (const auto& edit : dialog->ConnectionEdits())
        byText.insert(edit->Edit()->text(), edit->Edit());
    QLineEdit* first = byText.value(QStringLiteral("1"));
    QLineEdit* middle = byText.value(QStringLiteral("2"));
    QLineEdit* last = byText.value(QStringLiteral("3"));
    ASSERT_TRUE(first && middle && last);
    // Less-or-equal lets neighbouring boxes touch but not overlap.
    EXPECT_LE(first->y() + first->height(), middle->y());
    EXPECT_LE(middle->y() + middle->height(), last->y());
    EXPECT_EQ(first->x(), middle->x());
    // The middle box stays at its own link point's height.
    const TConnectionEdit* middleEdit = nullptr;
    for (const auto& edit : dialog->ConnectionEdits())
        if (edit->Edit() == middle)
            middleEdit = edit.get();
    // Converts the link point's top to pixels at the preview's scale. The box must be centred on
    // that height, so only its outer neighbours may have been pushed away.
    const int pointY = dialog->PreviewRoot()->LengthToPixelsX(middleEdit->LinkPoint()->GetTop());
    EXPECT_EQ(middle->y(), pointY - middle->height() / 2);
}

TEST_F(ElementDialogTest, ChangedConnectionTextChangesExactlyThatConnector) {
    auto* element = addElement<TLSimulatableElement>(20, 10);
    TLTestConnector* a =
        addConnector(element, 10 * kMillimetre, 15 * kMillimetre, Cad::ldLeft, QStringLiteral("A"));
    TLTestConnector* b =
        addConnector(element, 30 * kMillimetre, 15 * kMillimetre, Cad::ldRight, QStringLiteral("B"));
    TLTestConnector* hidden =
        addConnector(element, 20 * kMillimetre, 10 * kMillimetre, Cad::ldTop, QStringLiteral("C"));
    // Hidden before the dialog loads, because the boxes are made from the link points visible at
    // that time.
    hidden->GetLinkPoint()->SetVisible(false);
    auto* dialog = loadDialog<TSimulatableBaseEditorDialogForm>(element);
    ASSERT_EQ(dialog->ConnectionEdits().size(), 2u) << "a connector without a visible link point gets no box";
    // Boxes follow the order in which the connectors were added, so box 1 belongs to b.
    EXPECT_EQ(dialog->ConnectionEdits().at(0)->Index(), 0);
    EXPECT_EQ(dialog->ConnectionEdits().at(1)->Index(), 1);
    dialog->ConnectionEdits().at(1)->Edit()->setText(QStringLiteral("X"));
    EXPECT_EQ(b->GetConnectionText(), QStringLiteral("B")) << "the dialog edits a copy";
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(a->GetConnectionText(), QStringLiteral("A"));
    EXPECT_EQ(b->GetConnectionText(), QStringLiteral("X"));
    EXPECT_EQ(hidden->GetConnectionText(), QStringLiteral("C"));
}

// Adds a data module working on a database folder of the test, and publishes it through the global
// MainDataModule for the duration of one test.
class PicturePageTest : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        m_module = std::make_unique<TMainDataModule>();
        m_module->SetDatabaseFolder(programFolder());
        MainDataModule = m_module.get();
    }
    // The global is cleared before the module is destroyed, so it does not point to a dead object
    // at any moment. The base fixture is torn down last, in reverse order of SetUp.
    void TearDown() override {
        MainDataModule = nullptr;
        m_module.reset();
        ElementDialogTest::TearDown();
    }
    QString programFolder() const { return home(QStringLiteral("program")); }
    // Encodes a 4 x 4 red image in memory in the given format and returns the encoded bytes.
    static QByteArray picture(const char* format) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Owns the module; MainDataModule is merely a second pointer to it.
    std::unique_ptr<TMainDataModule> m_module;
};

TEST_F(PicturePageTest, FotoIsShownOnlyForAJpegItemThatDecodes) {
    int jpeg = 0, png = 0, bad = 0;
    {
        // The block ends the writer's lifetime before the module opens the database in the same
        // folder.
        ContentDatabaseWriter writer(programFolder() + QStringLiteral("/zel_booksd.ABS"));
        jpeg = writer.content(QStringLiteral("foto.jpg"), TMainDataModule::ctJpeg, picture("JPEG"));
        png = writer.content(QStringLiteral("foto.png"), TMainDataModule::ctPng, picture("PNG"));
        bad = writer.content(QStringLiteral("kaputt.jpg"), TMainDataModule::ctJpeg,
                             QByteArrayLiteral("kein Bild"));
    }
    // The PNG row shows that the stored type matters, the bad data row that the type alone is not
    // enough: it is marked as JPEG but holds plain text. The closed database row reuses the valid
    // JPEG id, so only the missing connection can hide the page.
    const struct {
        const char* name;
        int id;
        bool open;
        bool shown;
    } cases[] = {{"a JPEG item", jpeg, true, true},   {"a PNG item", png, true, false},
                 {"an unknown id", 999, true, false}, {"bad data", bad, true, false},
                 {"no picture", -1, true, false},     {"a closed database", jpeg, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The else belongs to this if although there are no braces, because the gtest macro guards
        // against capturing a following else.
        if (c.open)
            ASSERT_TRUE(m_module->OpenContentDatabase(true));
        else
            m_module->CloseContentDatabase();
        auto* element = addElement<TLSimulatableElement>();
        element->SetPictureID(c.id);
        auto* dialog = loadDialog<TSimulatableEditorDialogForm>(element);
        EXPECT_EQ(dialog->IsPageShown(dialog->PictureSheet()), c.shown);
        EXPECT_EQ(!dialog->PictureImage()->pixmap().isNull(), c.shown);
        EXPECT_FALSE(dialog->IsPageShown(dialog->SectionalDrawingSheet()));
    }
}

// Three cylinders cover the cases: 1A1 carries four markers of other elements and is left out, 2A1
// has none, and 3A1 carries the marker attached to the element and is preselected. Entry 0,
// "kein", stands for no cylinder.
TEST_F(ElementDialogTest, CylinderChooserListsCylindersWithRoomOrTheElementsMarker) {
    auto* element = addElement<TLSimulatableElement>();
    const auto addCylinder = [&](const QString& partNumber) {
        auto* cylinder = addElement<TLCylinder>(40, 10);
        numberElement(cylinder, partNumber);
        return cylinder;
    };
    // A marker is created as a child of the cylinder and then attached to its partner; a null
    // partner would leave it unattached but still on the cylinder.
    const auto addMarker = [&](TLCylinder* cylinder, TLZelElement* partner) {
        auto* marker = TLBase::Create<TLBaseMarker>(cylinder, draft, QString());
        if (partner)
            marker->AttachTo(partner);
    };
    TLCylinder* full = addCylinder(QStringLiteral("1A1"));
    for (int i = 0; i < 4; ++i)
        addMarker(full, addElement<TLSimulatableElement>());
    TLCylinder* free = addCylinder(QStringLiteral("2A1"));
    TLCylinder* carrying = addCylinder(QStringLiteral("3A1"));
    addMarker(carrying, element);

    QComboBox combo;
    TSimulatableEditorDialogForm::FillCylinderComboBox(&combo, element);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("kein"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("2A1"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("3A1"));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(TSimulatableEditorDialogForm::SelectedCylinder(&combo), carrying);
    combo.setCurrentIndex(0);
    // The "kein" entry maps to a null pointer, so callers have to expect null.
    EXPECT_EQ(TSimulatableEditorDialogForm::SelectedCylinder(&combo), nullptr);
    EXPECT_NE(free, nullptr);
}

// "k2" is lower case deliberately. A plain character comparison would place it after both "K3" and
// "Y1", so the expected order requires case to be ignored. The shape without a part number sorts
// first.
TEST_F(ElementDialogTest, PartNumberComparerOrdersAnyElementsByPartNumber) {
    const auto numbered = [&](TLSimulatableElement* element, const QString& partNumber) {
        numberElement(element, partNumber);
        return static_cast<TLShape*>(element);
    };
    TLShape* k3 = numbered(addElement<TLRelay>(), QStringLiteral("K3"));
    TLShape* k2 = numbered(addElement<TLRelay>(), QStringLiteral("k2"));
    TLShape* h1 = numbered(addElement<TLSignalLamp>(), QStringLiteral("H1"));
    auto* actuator = addElement<TLMagneticControlElement>();
    TLText::CreateAt(actuator, draft, 0, 0);
    actuator->SetPartNumber(QStringLiteral("Y1"));
    ASSERT_EQ(actuator->GetPartNumber(), QStringLiteral("Y1"));
    TLShape* y1 = actuator;
    TLShape* plain = addShape<TLBindingTestShape>();

    EXPECT_LT(TPartNumberComparer().Compare(k2, k3), 0);
    EXPECT_GT(TPartNumberComparer().Compare(y1, h1), 0);
    // Starts out of order, with the unnumbered shape in the middle; Sort reorders the list in
    // place.
    QList<TLShape*> shapes{y1, k3, h1, plain, k2};
    TPartNumberComparer::Sort(shapes);
    EXPECT_EQ(shapes, (QList<TLShape*>{plain, h1, k2, k3, y1}));
}

TEST_F(ElementDialogTest, CreateEditorForChoosesTheDialogByShape) {
    // An empty factory means no dialog for this class, which the second case needs whatever was
    // registered before.
    RegisterEditorDialog(TLFailingDialogElement::staticMetaObject, {});
    // make is a function so that each shape is created only when its case runs. A null expected
    // means that no dialog may be made.
    struct Case {
        const char* name;
        std::function<TLShape*()> make;
        const QMetaObject* expected;
    };
    const Case cases[] = {
        {"an element with a registered dialog", [&] { return addElement<TLSimulatableElement>(); },
         &TSimulatableEditorDialogForm::staticMetaObject},
        {"an element without a registered dialog", [&] { return addElement<TLFailingDialogElement>(); },
         nullptr},
        {"a picture", [&] { return addShape<TLBitMap>(); },
         &TBitmapPropertyEditorDialogForm::staticMetaObject},
        {"a picture of a derived class", [&] { return addShape<TLTestPicture>(); },
         &TBitmapPropertyEditorDialogForm::staticMetaObject},
        {"a text", [&] { return TLText::CreateAt(root(), root(), 0, 0); },
         &TTextPropertyEditorDialogForm::staticMetaObject},
        {"a text of a derived class", [&] { return TLSymbolText::CreateAt(root(), root(), 0, 0); },
         &TPropertyEditorDialogForm::staticMetaObject},
        {"a line", [&] { return TLLine::CreateAt(root(), root(), 0, 0, kMillimetre, kMillimetre); },
         &TPropertyEditorDialogForm::staticMetaObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TPropertyEditorDialogForm> dialog(
            TPropertyEditorDialogForm::CreateEditorFor(nullptr, c.make()));
        // metaObject() gives the dialog's actual class, so a more derived dialog would fail here.
        // Pictures of derived classes still get the bitmap dialog, whereas a derived text falls
        // back to the general one.
        EXPECT_EQ(dialog ? dialog->metaObject() : nullptr, c.expected);
    }
}

TEST_F(ElementDialogTest, EditShapeRestoresTheCursorAndFreesTheDialogWhenLoadingFails) {
    // A QPointer turns null when its object is destroyed, which lets the test see whether the
    // dialog was freed without owning it.
    QPointer<QWidget> made;
    RegisterEditorDialog(TLFailingDialogElement::staticMetaObject, [&made](TLZelElement*, QWidget* parent) {
        QWidget* dialog = TBaseForm::Create<TFailingEditorDialogForm>(parent);
        made = dialog;
        return dialog;
    });
    auto* element = addElement<TLFailingDialogElement>();
    EXPECT_THROW(UiServices().MainWindow.EditShape(nullptr, element), std::runtime_error);
    // A null override cursor means that each cursor set during the attempt was also restored
    // despite the exception.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(made.isNull());
    // The factory holds a reference to the local variable made, so it must be replaced before the
    // test returns. The checks above are EXPECT, not ASSERT, so a failure cannot skip this line.
    RegisterEditorDialog(TLFailingDialogElement::staticMetaObject, {});
}

TEST_F(ElementDialogTest, EveryElementDialogOpensWhereTheLastOneClosed) {
    {
        // The block destroys the first dialog before the second is created, so the position can
        // reach the second only through stored settings.
        std::unique_ptr<TSimulatableEditorDialogForm> first(
            TBaseForm::Create<TSimulatableEditorDialogForm>(nullptr));
        first->show();
        first->move(123, 145);
    }
    std::unique_ptr<TSimulatableBaseEditorDialogForm> second(
        TBaseForm::Create<TSimulatableBaseEditorDialogForm>(nullptr));
    second->show();
    EXPECT_EQ(second->pos(), QPoint(123, 145));
    // Both dialog classes use one settings section, which is why a position left by one applies to
    // the other.
    EXPECT_EQ(second->GetSettingsSection(), QStringLiteral("PropertyEditorDialogForm"));
}

} // namespace

#include "ElementDialogBase_test.moc"
