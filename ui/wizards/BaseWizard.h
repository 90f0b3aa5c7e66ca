#pragma once

// TBaseWizzardForm: the base of the symbol wizards, page-by-page dialogs that assemble a circuit symbol from
// parts of the system library with a live preview. The pages lie in a stacked widget (no visible tabs);
// "&Zurück" and "&Weiter" go to the previous and next page that is visible, OK is on only on the last page.
// The first page asks for the medium, the last one shows how the symbol is placed.
//
// The symbol is built in the preview root; candidate parts are read one at a time into a scratch root to
// look at their properties. A library entry that cannot be read counts as a part of the wrong class, so a
// damaged entry never keeps a wizard from opening.
//
// Subclasses add their pages in their constructor with AddPage (they go before the last page), fill their
// controls and build the symbol in BuildSymbol. Forms are made with TBaseForm::Create, whose
// after-construction step shows the first page.

#include "cad/core/Base.h"
#include "cad/core/Types.h"
#include "ui/BaseDialog.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class TLShape;
class TLZelElement;
class TLZelHelpShape;

// The white area that paints the wizard's preview root.
class TWizardPreview : public QWidget {
    Q_OBJECT
public:
    TWizardPreview(TLZelHelpShape* root, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLZelHelpShape* m_root;
};

// A choice among library parts: every item holds a part's drawing text (Qt::UserRole) and is drawn as its
// framed preview, 80 pixels high, without fitting; the closed box shows the chosen part the same way.
class TPartComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 80;

    explicit TPartComboBox(QWidget* parent = nullptr);

    // Replaces the items by texts and selects the item whose text is selectText, else the first one.
    void SetParts(const QStringList& texts, const QString& selectText = QString());
    // The drawing texts of the items in order.
    QStringList Parts() const;
    // The drawing text of the chosen item; empty when none is chosen.
    QString SelectedPart() const;
    // Draws one part's preview into rect (the system library's framed preview).
    static void DrawPart(QPainter* painter, const QRect& rect, bool selected, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TBaseWizzardForm : public TBaseDialogForm {
    Q_OBJECT
public:
    // The media of the first page, as the element media codes.
    static constexpr int MediumPneumatic = 1;
    static constexpr int MediumHydraulic = 2;
    // The suffix with which wizards load their part lists, so "first" and "last" are the library's order.
    static const QString PartListOrder;

    explicit TBaseWizzardForm(QWidget* owner = nullptr);
    ~TBaseWizzardForm() override;

    // --- virtual operations ---
    // Builds the symbol in the preview root and answers its element; nothing (empty) in the base.
    virtual TLZelElement* BuildSymbol();
    // BuildSymbol, then centres the root's first child in the preview area and repaints.
    virtual void UpdatePreview();

    // BuildSymbol; when it yields an element, moves it to (0, 0) and answers the drawing text of every child
    // of the preview root; else empty.
    QString GetSymbolText();
    // Sets element's bounds to the union of its children's bounds: left and top cut toward zero, right and
    // bottom raised to whole millimetres (a whole millimetre stays).
    static void FitToParts(TLShape* element);

    // 2 (hydraulic) when the second medium is chosen, else 1 (pneumatic).
    int GetMedium() const;
    // Chooses the medium as the user would (the medium-change handler runs when it changes).
    void SetMedium(int medium);

    // --- pages ---
    QStackedWidget* PageControl() const { return m_pageControl; }
    QWidget* ElementTypeTabSheet() const { return m_elementTypePage; }
    QWidget* ReadyTabSheet() const { return m_readyPage; }
    QWidget* CurrentPage() const;
    int PageCount() const;
    bool IsPageVisible(const QWidget* page) const;
    void SetPageVisible(QWidget* page, bool visible);
    // Shows page and runs the page logic (buttons, preview).
    void ShowPage(QWidget* page);
    // The next / previous visible page; nothing at either end.
    void NextPageButtonClick();
    void PreviousPageButtonClick();
    QPushButton* NextPageButton() const { return m_nextButton; }
    QPushButton* PreviousPageButton() const { return m_previousButton; }

    // --- preview ---
    TLZelHelpShape* PreviewRoot() const { return m_previewRoot.get(); }
    TLZelHelpShape* ScratchRoot() const { return m_scratchRoot.get(); }
    TWizardPreview* ShapePaintBox() const { return m_paintBox; }
    QButtonGroup* ElementTypeRadioGroup() const { return m_elementTypeGroup; }

    // --- parts ---
    // The drawing texts of the system library's entries whose part type begins with prefix, in the
    // library's order; empty without a connected system library.
    static QStringList LoadPartList(const QString& prefix);
    // Reads text into the scratch root and answers test(first read shape); false when the text is empty,
    // cannot be read or yields no shape. The scratch root is emptied again.
    bool InspectPart(const QString& text, const std::function<bool(TLShape* first)>& test);
    // Typed form: the first read shape cast to T (empty when it is not a T) is handed to test.
    template <class T> bool InspectPartAs(const QString& text, const std::function<bool(T*)>& test) {
        return InspectPart(text, [&](TLShape* first) {
            T* part = qobject_cast<T*>(first);
            return part && test(part);
        });
    }
    // The texts of parts for which InspectPart answers true, in order.
    QStringList SelectParts(const QStringList& texts, const std::function<bool(TLShape* first)>& test);

    // Reads text into owner at point; keeps the first read shape only when it is of shapeClass, else frees
    // what was read and answers empty (so does an empty or unreadable text). Moves the kept shape so that
    // its reference point (the published ReferenceX / ReferenceY) lies at point. A TLZelGroupedShape gives
    // its children to owner and is freed: the answer is then empty.
    TLShape* InsertPartAt(TLShape* owner, const QString& text, const QMetaObject* shapeClass, TPoint point);
    template <class T> T* InsertPartAt(TLShape* owner, const QString& text, TPoint point) {
        return static_cast<T*>(InsertPartAt(owner, text, &T::staticMetaObject, point));
    }

    // Empties the preview root.
    void ClearPreview();

protected:
    // Shows the first page with its page logic.
    void AfterConstruction() override;
    // The medium changed (and the first-page radio group was clicked); nothing in the base.
    virtual void ElementTypeRadioGroupClick() {}
    // A new page of the given object name with its heading label, inserted before the last page.
    QWidget* AddPage(const QString& objectName, const QString& heading);
    // The layout of a page, for its controls below the heading.
    static QVBoxLayout* PageLayout(QWidget* page);
    // Texts of the first page: its heading and the medium group's caption.
    void SetElementTypeTexts(const QString& heading, const QString& groupCaption);
    // The last page's hint names what is placed ("den Zylinder", "das Ventil").
    void SetReadyHint(const QString& symbolName);
    // The first page's layout, for controls below the medium group.
    QVBoxLayout* ElementTypeLayout() const;

private:
    void buildForm();
    // The pages at their designed width in this font, and never narrower than their contents (an
    // explicit minimum would otherwise cut them).
    void fitPageControl();
    QWidget* createPage(const QString& objectName, QLabel** heading);
    void pageChanged();
    int visiblePageFrom(int index, int step) const;

    TLOwned<TLZelHelpShape> m_previewRoot;
    TLOwned<TLZelHelpShape> m_scratchRoot;
    QStackedWidget* m_pageControl = nullptr;
    std::vector<bool> m_pageVisible;
    QWidget* m_elementTypePage = nullptr;
    QWidget* m_readyPage = nullptr;
    QLabel* m_elementTypeHeading = nullptr;
    QGroupBox* m_elementTypeBox = nullptr;
    QButtonGroup* m_elementTypeGroup = nullptr;
    QLabel* m_readyHint = nullptr;
    TWizardPreview* m_paintBox = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
};
