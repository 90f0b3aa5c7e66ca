// The viewer opener by content type, the viewers' common frame and the picture viewer.

#include "tests/support/TestData.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/content/BitmapViewer.h"
#include "ui/content/ContentViewers.h"
#include "ui/content/MPGViewer.h"
#include "ui/content/PdfViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Encodes a picture of plain red in the named format, in memory. One known colour lets a test
// check the decoded picture by a single pixel.
QByteArray pictureBytes(const QSize& size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Closes every modal window that opens while it lives and counts them, so that a test expecting none
// cannot hang on one.
class ModalWindowCatcher {
public:
    // A modal dialog's own event loop still runs timers, so this one fires every 10 ms even while
    // the test is stuck inside the call that opened the dialog. Of several stacked windows it
    // closes the active one at each tick.
    ModalWindowCatcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++count;
                modal->close();
            }
        });
        m_timer.start(10);
    }
    int count = 0;

private:
    QTimer m_timer;
};

// topLevelWidgets lists hidden windows too, so 0 means that the viewers have been destroyed and
// not merely closed.
int openViewers() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<TBaseViewerForm*>(widget) ? 1 : 0;
    return count;
}

class ContentViewersTest : public UiTest {
protected:
    void SetUp() override {
        // Debian's GStreamer backend lacks the elements the film window needs and crashes without them.
        SelectFilmBackend();
        UiTest::SetUp();
        RegisterContentViewers();
        // Taken after the registration, which is what puts the real opener in place. The tests
        // call this copy.
        m_opener = UiServices().ContentViewerOpener;
    }
    void open(int type, const QString& name, const QByteArray& data) { m_opener(nullptr, type, name, data); }

    TContentViewerOpener m_opener;
};

struct OpenerCase {
    std::string name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const OpenerCase& testCase, std::ostream* out) { *out << testCase.name; }
    int type;
    // Its meaning depends on type: a test data path for 1, an image format name for 2 to 4, and
    // empty for 5.
    QString file;
    const QMetaObject* viewer;
};

class ViewerByTypeTest : public ContentViewersTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(ViewerByTypeTest, OpensTheViewerOfTheContentTypeWithTheNameAsCaption) {
    const OpenerCase& param = GetParam();
    // Type 1 reads a stored file, type 5 gets no data, and the others get a 4 x 4 picture encoded
    // on the spot, as with "BMP" for type 2.
    const QByteArray data = param.type == 1   ? readTestData(param.file)
                            : param.type == 5 ? QByteArray()
                                              : pictureBytes({4, 4}, param.file.toLatin1());
    QString shownClass;
    QString caption;
    AnswerModalDialog<TBaseViewerForm> answer([&](TBaseViewerForm* viewer) {
        // Class and caption are copied while the viewer is open; the checks follow after it has
        // closed.
        shownClass = viewer->metaObject()->className();
        caption = viewer->windowTitle();
        viewer->CloseButton()->click();
    });
    open(param.type, QStringLiteral("Inhalt"), data);
    answer.Wait();
    EXPECT_EQ(shownClass, param.viewer->className());
    // The film window keeps its own caption, whatever name the content has.
    EXPECT_EQ(caption, param.type == 5 ? QStringLiteral("Filme") : QStringLiteral("Inhalt"));
    EXPECT_EQ(openViewers(), 0);
    // A null override cursor shows that a cursor set for loading has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ContentTypes, ViewerByTypeTest,
    ::testing::Values(OpenerCase{"Pdf", 1, "content/outline.pdf", &TPDFViewerForm::staticMetaObject},
                      OpenerCase{"Bitmap", 2, "BMP", &TBitmapViewerForm::staticMetaObject},
                      OpenerCase{"Jpeg", 3, "JPEG", &TBitmapViewerForm::staticMetaObject},
                      OpenerCase{"Png", 4, "PNG", &TBitmapViewerForm::staticMetaObject},
                      OpenerCase{"Film", 5, {}, &TMPGViewerForm::staticMetaObject}),
    CaseName());

TEST_F(ContentViewersTest, OtherContentTypesOpenNothing) {
    ModalWindowCatcher catcher;
    // The values just outside 1 to 5, and a negative one. The bytes are a valid PNG, so only the
    // type can be the reason that nothing opens.
    for (int type : {0, 6, -1})
        open(type, QStringLiteral("Inhalt"), pictureBytes({4, 4}, "PNG"));
    EXPECT_EQ(catcher.count, 0);
}

struct UnreadableCase {
    std::string name;
    friend void PrintTo(const UnreadableCase& testCase, std::ostream* out) { *out << testCase.name; }
    int type;
    QByteArray data;
    QString message;
};

class UnreadableContentTest : public ContentViewersTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableContentTest, RaisesItsMessageAfterTheCursorIsBackAndOpensNoWindow) {
    ModalWindowCatcher catcher;
    QString message;
    // Read inside the catch block, so it holds the state in which a caller would show the error:
    // the cursor must be restored while the exception leaves the opener, not later. Without an
    // exception it stays null, but then message stays empty and the comparison with the expected
    // text fails.
    const QCursor* cursorAtFailure = nullptr;
    try {
        open(GetParam().type, QStringLiteral("Kaputt"), GetParam().data);
    } catch (const EContentViewerError& error) {
        message = error.message();
        cursorAtFailure = QApplication::overrideCursor();
    }
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(cursorAtFailure, nullptr);
    EXPECT_EQ(catcher.count, 0);
    EXPECT_EQ(openViewers(), 0);
}

// The three picture types share one message; documents have their own.
const QString pictureMessage = QStringLiteral("Das Bild kann nicht gelesen werden.");
const QString documentMessage = QStringLiteral("Das Dokument kann nicht gelesen werden.");

// Covers unreadable bytes, empty data and, with PngStoredAsBitmap, a sound picture under the wrong
// type: the bytes must be in the format that the type stands for, and are not recognised by their
// content.
INSTANTIATE_TEST_SUITE_P(
    Content, UnreadableContentTest,
    ::testing::Values(UnreadableCase{"GarbageBitmap", 2, "garbage", pictureMessage},
                      UnreadableCase{"GarbageJpeg", 3, "garbage", pictureMessage},
                      UnreadableCase{"GarbagePng", 4, "garbage", pictureMessage},
                      UnreadableCase{"PngStoredAsBitmap", 2, pictureBytes({4, 4}, "PNG"), pictureMessage},
                      UnreadableCase{"EmptyPicture", 4, {}, pictureMessage},
                      UnreadableCase{"GarbageDocument", 1, "%PDF-1.4 garbage", documentMessage},
                      UnreadableCase{"EmptyDocument", 1, {}, documentMessage}),
    CaseName());

TEST_F(ContentViewersTest, TheFrameHasItsCloseButtonOnAButtonPanel) {
    // Made directly and not through the opener, so the caption is the form's own; the opener puts
    // the content's name there.
    std::unique_ptr<TBitmapViewerForm> viewer(TBaseForm::Create<TBitmapViewerForm>(nullptr));
    EXPECT_EQ(viewer->ButtonPanel()->height(), TBaseViewerForm::ButtonPanelHeight);
    EXPECT_EQ(viewer->CloseButton()->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Bild-Betrachter"));
    EXPECT_EQ(viewer->StretchCheckBox()->text(), QStringLiteral("Vergrößern"));
    EXPECT_EQ(viewer->StretchCheckBox()->toolTip(), QStringLiteral("Bild auf Fenstergröße vergrößern"));
}

TEST_F(ContentViewersTest, EscapeClosesThePictureViewer) {
    bool closed = false;
    AnswerModalDialog<TBitmapViewerForm> answer([&](TBitmapViewerForm* viewer) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the next line can already see whether
        // the window has closed.
        QApplication::sendEvent(viewer, &escape);
        closed = !viewer->isVisible();
    });
    open(4, QStringLiteral("Bild"), pictureBytes({4, 4}, "PNG"));
    answer.Wait();
    EXPECT_TRUE(closed);
}

struct PictureCase {
    std::string name;
    friend void PrintTo(const PictureCase& testCase, std::ostream* out) { *out << testCase.name; }
    int type;
    const char* format;
};

class PictureTypeTest : public ContentViewersTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTypeTest, ShowsThePictureOfItsType) {
    std::unique_ptr<TBitmapViewerForm> viewer(TBaseForm::Create<TBitmapViewerForm>(nullptr));
    viewer->LoadData(GetParam().type, pictureBytes({30, 20}, GetParam().format));
    ASSERT_EQ(viewer->Image()->Picture().size(), QSize(30, 20));
    // JPEG is lossy, so the red is compared with a bound and not exactly. The pixel is the middle
    // of the 30 x 20 picture.
    EXPECT_GT(viewer->Image()->Picture().pixelColor(15, 10).red(), 240);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTypeTest,
                         ::testing::Values(PictureCase{"Bitmap", 2, "BMP"}, PictureCase{"Jpeg", 3, "JPEG"},
                                           PictureCase{"Png", 4, "PNG"}),
                         CaseName());

TEST_F(ContentViewersTest, TheEnlargeChoiceComesFromTheSettingAndGoesBackToIt) {
    settings().SetStretchBitmap(false);
    {
        std::unique_ptr<TBitmapViewerForm> viewer(TBaseForm::Create<TBitmapViewerForm>(nullptr));
        EXPECT_FALSE(viewer->StretchCheckBox()->isChecked());
        EXPECT_FALSE(viewer->Image()->Stretch());
        viewer->StretchCheckBox()->click();
        EXPECT_TRUE(viewer->Image()->Stretch());
        // A click changes the shown picture at once but leaves the setting alone. It is written
        // when the viewer is destroyed at the end of this block, which the check after the block
        // confirms.
        EXPECT_FALSE(settings().GetStretchBitmap());
    }
    EXPECT_TRUE(settings().GetStretchBitmap());
    std::unique_ptr<TBitmapViewerForm> viewer(TBaseForm::Create<TBitmapViewerForm>(nullptr));
    // A new viewer starts from the stored choice, without a click.
    EXPECT_TRUE(viewer->Image()->Stretch());
}

struct PlacementCase {
    std::string name;
    friend void PrintTo(const PlacementCase& testCase, std::ostream* out) { *out << testCase.name; }
    // The picture's own size, before any scaling.
    QSize picture;
    bool stretch;
    // In the control's coordinates, as left, top, width and height.
    QRect expected;
};

// Works on the bare control, which needs neither the settings nor the main window of the other
// fixtures.
class PicturePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// The control is 200 x 100 pixels.
TEST_P(PicturePlacementTest, CentresAndScalesKeepingProportions) {
    TViewerImage image;
    image.resize(200, 100);
    QImage picture(GetParam().picture, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    image.SetPicture(picture);
    image.SetStretch(GetParam().stretch);
    EXPECT_EQ(image.PictureRect(), GetParam().expected);
    const QImage painted = image.grab().toImage();
    const QRect expected = GetParam().expected;
    // The painted pixels are checked besides the rectangle, so a control that works out the right
    // place but paints elsewhere fails.
    EXPECT_EQ(painted.pixelColor(expected.center()), QColor(Qt::blue));
    // The pixel just outside the picture must not be blue. It exists only where there is a margin:
    // at left 0 it would lie at -1, outside the grabbed image.
    if (expected.left() > 0) {
        EXPECT_NE(painted.pixelColor(expected.left() - 1, expected.center().y()), QColor(Qt::blue));
    }
    if (expected.top() > 0) {
        EXPECT_NE(painted.pixelColor(expected.center().x(), expected.top() - 1), QColor(Qt::blue));
    }
}

// Without stretch a picture is shrunk if needed but not enlarged. Stretched, 10 x 20 grows
// fivefold to 50 x 100 and starts at (200 - 50) / 2 = 75. Unstretched, 400 x 100 is halved to 200
// x 50 with 25 above it, and 100 x 400 becomes 25 x 100, where 175 / 2 = 87.5 is cut to 87.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PicturePlacementTest,
    ::testing::Values(PlacementCase{"SmallStaysAsItIs", {40, 20}, false, {80, 40, 40, 20}},
                      PlacementCase{"SmallIsEnlargedToTheWindow", {40, 20}, true, {0, 0, 200, 100}},
                      PlacementCase{"TallIsEnlargedToTheHeight", {10, 20}, true, {75, 0, 50, 100}},
                      PlacementCase{"WideIsShrunkToTheWidth", {400, 100}, false, {0, 25, 200, 50}},
                      PlacementCase{"TallIsShrunkToTheHeight", {100, 400}, false, {87, 0, 25, 100}},
                      PlacementCase{"ExactFitStays", {200, 100}, false, {0, 0, 200, 100}}),
    CaseName());

// A control without a picture gives a null rectangle, not an empty one placed at its centre.
TEST(PicturePlacement, NoPictureHasNoPlace) {
    TViewerImage image;
    image.resize(200, 100);
    EXPECT_TRUE(image.PictureRect().isNull());
}

} // namespace
