// The PDF viewer over the test documents: outline.pdf (eight pages; outline "Kapitel 1" p. 1 > "Abschnitt
// <tab>1.1" p. 3 > "Unterabschnitt 1.1.1" p. 3, "Kapitel 2" p. 7; six links on page 1), late.pdf (outline
// from page 3) and plain.pdf (no outline).

#include "tests/support/TestData.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/content/PdfViewer.h"
#include "ui/content/PdfViewerControl.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

namespace {

// Content that knows one item, "Ventile" (id 42), and records what it was asked to open.
class FakeContent : public TViewerContent {
public:
    // Notes the name as it was asked for, then compares without regard to case: "Ventile" and
    // "VENTILE" both give 42. 0 means that there is no such item.
    int ContentIdByName(const QString& name) override {
        askedNames << name;
        return name.toUpper() == QStringLiteral("VENTILE") ? 42 : 0;
    }
    // The id is recorded before the throw, so a failed opening still appears in `shown`.
    void ShowContent(int id) override {
        shown << id;
        if (failing)
            throw EContentViewerError(QStringLiteral("Das Bild kann nicht gelesen werden."));
    }
    // The viewer tests need neither films nor stored content, so these two give the empty answers:
    // no films, and false with the output arguments left untouched.
    QList<TMainDataModule::TFilm> Films() override { return {}; }
    bool LoadContent(int, QByteArray&, int&, QString&) override { return false; }

    QStringList askedNames;
    QList<int> shown;
    bool failing = false;
};

// Fixture with a fake content service and one viewer. The service is owned by UiServices(); the
// fixture keeps only a plain pointer to it for checks and for setting `failing`.
class PdfViewerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto content = std::make_unique<FakeContent>();
        // The pointer is taken before the move, which leaves `content` empty.
        m_content = content.get();
        UiServices().ViewerContent = std::move(content);
    }
    void TearDown() override {
        // The viewer goes first, while the content service it may use still exists. Clearing the
        // service then destroys the fake, and m_content must not be used any more.
        m_viewer.reset();
        UiServices().ViewerContent = nullptr;
        UiTest::TearDown();
    }

    // Makes a new viewer, replacing an earlier one, and loads the file. It is given a fixed size,
    // shown and its events processed, because the zoom checks and clickLink() depend on the final
    // size of the page widget.
    TPDFViewerForm* load(const QString& file) {
        m_viewer.reset(TBaseForm::Create<TPDFViewerForm>(nullptr));
        m_viewer->resize(800, 600);
        m_viewer->show();
        m_viewer->LoadData(1, readTestData(file));
        QApplication::processEvents();
        return m_viewer.get();
    }
    TPdfViewerControl* control() const { return m_viewer->Viewer(); }
    QTreeWidget* tree() const { return m_viewer->OutlineTreeView(); }
    QString currentNode() const { return tree()->currentItem() ? tree()->currentItem()->text(0) : QString(); }
    // Searches all levels for the whole text, so a title with a tab must be given with its two
    // blanks. Returns nullptr if there is no such node.
    QTreeWidgetItem* node(const QString& text) const {
        const QList<QTreeWidgetItem*> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Clicks the middle of link row `row` (from the top, 40 of the page's 300 points each) of the page.
    void clickLink(int row) {
        QWidget* page = control()->PageWidget();
        // The position is a share of the widget's height and so holds at any zoom. Row 4 gives
        // (160 + 20) / 300, which is 0.6 of the height.
        const QPointF at(page->width() / 2.0, page->height() * (40.0 * row + 20.0) / 300.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, page->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The release names the left button as the cause but no button as still held, as a real
        // release does. sendEvent() delivers at once, so the effect can be checked right after
        // clickLink().
        QMouseEvent release(QEvent::MouseButtonRelease, at, page->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(page, &press);
        QApplication::sendEvent(page, &release);
    }

    // Not owned; valid only as long as the fake is the service in UiServices().
    FakeContent* m_content = nullptr;
    std::unique_ptr<TPDFViewerForm> m_viewer;
};

TEST_F(PdfViewerTest, BuildsAThreeLevelOutlineWithTheTabsOfTitlesAsTwoBlanks) {
    load(QStringLiteral("content/outline.pdf"));
    ASSERT_FALSE(tree()->isHidden());
    EXPECT_EQ(tree()->width(), 225);
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* chapter = tree()->topLevelItem(0);
    EXPECT_EQ(chapter->text(0), QStringLiteral("Kapitel 1"));
    ASSERT_EQ(chapter->childCount(), 1);
    EXPECT_EQ(chapter->child(0)->text(0), QStringLiteral("Abschnitt  1.1"));
    ASSERT_EQ(chapter->child(0)->childCount(), 1);
    EXPECT_EQ(chapter->child(0)->child(0)->text(0), QStringLiteral("Unterabschnitt 1.1.1"));
    EXPECT_EQ(tree()->topLevelItem(1)->text(0), QStringLiteral("Kapitel 2"));
    EXPECT_EQ(tree()->topLevelItem(1)->childCount(), 0);
    QList<int> pages;
    // The iterator visits a parent before its children, so the pages come in the order of the
    // outline. The cast requires that every item of the tree is a TOutlineNode.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        pages << static_cast<TOutlineNode*>(*it)->Page();
        // A node with children must be expanded; for a leaf the state does not matter.
        EXPECT_TRUE((*it)->childCount() == 0 || (*it)->isExpanded());
    }
    EXPECT_EQ(pages, QList<int>({1, 3, 3, 7}));
    // Loading already selects the node of the first page and leaves the document there.
    EXPECT_EQ(currentNode(), QStringLiteral("Kapitel 1"));
    EXPECT_EQ(control()->CurrentPage(), 1);
    EXPECT_EQ(control()->ZoomMode(), TPdfViewerControl::zmPageWidth);
    EXPECT_EQ(control()->ViewMode(), 1);
}

TEST_F(PdfViewerTest, ADocumentWithoutOutlineHidesTheTreeAndOpensOnPageOneAtPageWidth) {
    load(QStringLiteral("content/plain.pdf"));
    EXPECT_TRUE(tree()->isHidden());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(control()->CurrentPage(), 1);
    EXPECT_EQ(control()->ZoomMode(), TPdfViewerControl::zmPageWidth);
    // Page width means that the page fills the viewport exactly from side to side.
    EXPECT_EQ(control()->PageWidget()->width(), control()->viewport()->width());
    control()->PageCommand(TPdfViewerControl::pcNext);
    EXPECT_EQ(control()->CurrentPage(), 2);
}

TEST_F(PdfViewerTest, ADocumentReplacedByOneWithoutOutlineShowsNoTree) {
    load(QStringLiteral("content/outline.pdf"));
    // Loads into the same viewer on purpose: load() would create a new one and could not show
    // nodes left over from the first document.
    m_viewer->LoadData(1, readTestData(QStringLiteral("content/plain.pdf")));
    EXPECT_TRUE(tree()->isHidden());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

// One page and the node expected for it. The name labels the case, and GoogleTest finds PrintTo
// through the type and prints the name instead of raw bytes.
struct PageCase {
    std::string name;
    friend void PrintTo(const PageCase& testCase, std::ostream* out) { *out << testCase.name; }
    int page;
    QString node;
};

class PageToTreeTest : public PdfViewerTest, public ::testing::WithParamInterface<PageCase> {};

// A page on which nodes start selects the first of them; any other page selects the last node
// before it. Page 3 gives "Abschnitt  1.1", while page 5 gives "Unterabschnitt 1.1.1", the second
// node of page 3.
TEST_P(PageToTreeTest, SelectsTheLastNodeAtOrBeforeThePageAndLeavesThePage) {
    load(QStringLiteral("content/outline.pdf"));
    control()->SetCurrentPage(GetParam().page);
    EXPECT_EQ(currentNode(), GetParam().node);
    // Choosing a node also turns to its page. If a selection made by the program did the same,
    // page 5 would jump back to page 3, the page of its node.
    EXPECT_EQ(control()->CurrentPage(), GetParam().page);
}

// Covers both sides of each step in the outline pages 1, 3, 3, 7, and page 8 after the last node.
INSTANTIATE_TEST_SUITE_P(Pages, PageToTreeTest,
                         ::testing::Values(PageCase{"FirstPage", 1, "Kapitel 1"},
                                           PageCase{"InsideTheFirstChapter", 2, "Kapitel 1"},
                                           PageCase{"FirstNodeOfItsPage", 3, "Abschnitt  1.1"},
                                           PageCase{"AfterTwoNodesOfOnePage", 5, "Unterabschnitt 1.1.1"},
                                           PageCase{"SecondChapter", 7, "Kapitel 2"},
                                           PageCase{"LastPage", 8, "Kapitel 2"}),
                         CaseName());

TEST_F(PdfViewerTest, APageBeforeTheFirstOutlinePageSelectsNothingNew) {
    load(QStringLiteral("content/late.pdf"));
    // The node is current right after loading although its page is not reached; the document stays
    // on page 1.
    ASSERT_EQ(currentNode(), QStringLiteral("Anhang"));
    EXPECT_EQ(control()->CurrentPage(), 1);
    control()->SetCurrentPage(2);
    // Page 2 still lies before the first outline page 3, so no node fits and the selection is kept
    // rather than cleared.
    EXPECT_EQ(currentNode(), QStringLiteral("Anhang"));
    EXPECT_EQ(control()->CurrentPage(), 2);
}

TEST_F(PdfViewerTest, ChoosingANodeShowsItsPageWithoutMovingTheTree) {
    load(QStringLiteral("content/outline.pdf"));
    // The initial selection used up the first change: the user's first choice moves the page.
    tree()->setCurrentItem(node(QStringLiteral("Kapitel 2")));
    EXPECT_EQ(control()->CurrentPage(), 7);
    // The page of this node is also the first node's of page 3; the tree stays on the chosen one.
    tree()->setCurrentItem(node(QStringLiteral("Unterabschnitt 1.1.1")));
    EXPECT_EQ(control()->CurrentPage(), 3);
    EXPECT_EQ(currentNode(), QStringLiteral("Unterabschnitt 1.1.1"));
}

TEST_F(PdfViewerTest, ThePageButtonsTurnPagesWithinTheDocument) {
    load(QStringLiteral("content/outline.pdf"));
    // On page 1 there is nothing before it: the click must leave the page as it is, neither
    // wrapping round nor going to 0.
    m_viewer->PriorToolButton()->click();
    EXPECT_EQ(control()->CurrentPage(), 1);
    m_viewer->NextToolButton()->click();
    m_viewer->NextToolButton()->click();
    EXPECT_EQ(control()->CurrentPage(), 3);
    // Turning pages by button moves the tree too, just as setting the page does.
    EXPECT_EQ(currentNode(), QStringLiteral("Abschnitt  1.1"));
    m_viewer->PriorToolButton()->click();
    EXPECT_EQ(control()->CurrentPage(), 2);
    control()->PageCommand(TPdfViewerControl::pcLast);
    // The same limit at the other end: from page 8 the next button does not move.
    m_viewer->NextToolButton()->click();
    EXPECT_EQ(control()->CurrentPage(), 8);
    EXPECT_EQ(m_viewer->PriorToolButton()->toolTip(), QStringLiteral("Seite zurück"));
    EXPECT_EQ(m_viewer->PriorToolButton()->statusTip(), QStringLiteral("Eine Seite zurückblättern"));
}

TEST_F(PdfViewerTest, TheZoomButtonsFitTheWidthTheWholePageOrShowTheActualSize) {
    load(QStringLiteral("content/outline.pdf"));
    const QSize view = control()->viewport()->size();
    // Fetched once and measured after each button, so a change of zoom has to resize this widget
    // and not replace it.
    QWidget* page = control()->PageWidget();
    m_viewer->FitPageToolButton()->click();
    EXPECT_EQ(control()->ZoomMode(), TPdfViewerControl::zmWholePage);
    EXPECT_TRUE(page->width() <= view.width() && page->height() <= view.height());
    // Fitting inside alone would also be true of a tiny page; touching one edge of the view shows
    // that it is as large as possible.
    EXPECT_TRUE(page->width() == view.width() || page->height() == view.height());
    m_viewer->ActualSizeToolButton()->click();
    EXPECT_EQ(control()->ZoomMode(), TPdfViewerControl::zmActualSize);
    // The page is 200 points wide and an inch has 72 points: at 96 dpi that is about 266.7 pixels.
    // The tolerance of 1 allows for rounding.
    EXPECT_NEAR(page->width(), 200.0 * control()->logicalDpiX() / 72.0, 1.0);
    m_viewer->FitWidthToolButton()->click();
    EXPECT_EQ(control()->ZoomMode(), TPdfViewerControl::zmPageWidth);
    EXPECT_EQ(page->width(), control()->viewport()->width());
}

// Records the links handed to the desktop's opener.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt calls this by its name, given as the string "open" in PdfLinkTest, so it must stay a slot
    // that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

class PdfLinkTest : public PdfViewerTest {
protected:
    // The schemes that must not be opened are caught as well: a file or mail link passed on by
    // mistake shows up in `opened` instead of starting a program.
    void SetUp() override {
        PdfViewerTest::SetUp();
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_desktop, "open");
        load(QStringLiteral("content/outline.pdf"));
    }
    void TearDown() override {
        // URL handlers hold for the whole process, and these point at m_desktop, which is
        // destroyed with the test.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        PdfViewerTest::TearDown();
    }

    DesktopOpener m_desktop;
};

TEST_F(PdfLinkTest, AContentLinkOfAKnownNameOpensThatItem) {
    clickLink(0);
    EXPECT_EQ(m_content->askedNames, QStringList({QStringLiteral("Ventile")}));
    // Row 0 names "Ventile", which the fake resolves to 42; that id, not the name, is what gets
    // opened.
    EXPECT_EQ(m_content->shown, QList<int>({42}));
    EXPECT_TRUE(boxes().boxes.isEmpty());
    EXPECT_TRUE(m_desktop.opened.isEmpty());
}

TEST_F(PdfLinkTest, AnItemThatCannotBeOpenedShowsItsMessageAndTheDocumentStays) {
    // ShowContent() now throws after noting the id. The viewer has to catch this and show the text
    // of the exception.
    m_content->failing = true;
    clickLink(0);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList({QStringLiteral("Das Bild kann nicht gelesen werden.")}));
    // A second link proves that the viewer still works after the error: row 4 leads to page 5.
    clickLink(4);
    EXPECT_EQ(control()->CurrentPage(), 5);
}

TEST_F(PdfLinkTest, AContentLinkOfAnUnknownNameShowsTheNamePlainly) {
    clickLink(1);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowPlainText")), QStringList({QStringLiteral("Fehlt")}));
    // The lookup gave 0, so ShowContent() must not be called at all; the name from the link is
    // shown instead.
    EXPECT_TRUE(m_content->shown.isEmpty());
    EXPECT_TRUE(m_desktop.opened.isEmpty());
}

TEST_F(PdfLinkTest, WithoutAContentDatabaseAContentLinkShowsItsName) {
    // Done after loading, so the click itself has to cope with the absent service. The assignment
    // also destroys the fake, hence no check through m_content here.
    UiServices().ViewerContent = nullptr;
    clickLink(0);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowPlainText")), QStringList({QStringLiteral("Ventile")}));
}

TEST_F(PdfLinkTest, AWebLinkGoesToTheDesktop) {
    clickLink(2);
    EXPECT_EQ(m_desktop.opened, QList<QUrl>({QUrl(QStringLiteral("http://example.com/zel"))}));
    // A web address must not be looked up as the name of a content item.
    EXPECT_TRUE(m_content->askedNames.isEmpty());
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// A file link, and a mail link (which could ask the mail program to attach a file), do nothing.
TEST_F(PdfLinkTest, AFileOrMailLinkDoesNothing) {
    // The checks follow each click, so the trace tells which row reacted. An unchanged page 1 also
    // rules out that the link was taken for a page link.
    for (const int row : {3, 5}) {
        SCOPED_TRACE(row);
        clickLink(row);
        EXPECT_TRUE(m_desktop.opened.isEmpty());
        EXPECT_TRUE(m_content->askedNames.isEmpty());
        EXPECT_TRUE(boxes().boxes.isEmpty());
        EXPECT_EQ(control()->CurrentPage(), 1);
    }
}

TEST_F(PdfLinkTest, APageLinkGoesToItsPageAndTheTreeFollows) {
    clickLink(4);
    EXPECT_EQ(control()->CurrentPage(), 5);
    // No node starts on page 5, so the tree goes to the last one before it, as it does when the
    // page is set directly.
    EXPECT_EQ(currentNode(), QStringLiteral("Unterabschnitt 1.1.1"));
    EXPECT_TRUE(m_desktop.opened.isEmpty());
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

} // namespace

#include "PdfViewer_test.moc"
