#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/AlignmentDialog.h"
#include "ui/windows/SettingsWindows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

namespace {

class AlignmentTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterSettingsWindows();
    }
    void TearDown() override {
        UiServices().MainWindow = {};
        UiTest::TearDown();
    }

    // A drawing with two selected rectangles of different sizes and an unselected third one.
    TLZelCAD* drawing() {
        TLZelCAD* document = newDocument();
        TLShape* layer = document->GetDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        TLRectangle::CreateAt(layer, document->GetDraft(), 0, 0, 10 * kMillimetre, 10 * kMillimetre)
            ->Select();
        TLRectangle::CreateAt(layer, document->GetDraft(), 20 * kMillimetre, 30 * kMillimetre,
                              40 * kMillimetre, 35 * kMillimetre)
            ->Select();
        TLRectangle::CreateAt(layer, document->GetDraft(), 50 * kMillimetre, 50 * kMillimetre,
                              60 * kMillimetre, 70 * kMillimetre);
        return document;
    }
    static QList<TRect> bounds(TLZelCAD* document) {
        QList<TRect> rects;
        for (const TLShape* shape : document->GetDraft()->FindLayer(QStringLiteral("Drawing"))->GetChildren())
            rects.append(shape->GetBoundsRect());
        return rects;
    }
};

// The dialog answers with the chosen items of both groups (-1: none) and Ok.
TEST_F(AlignmentTest, OkAlignsTheSelectionByTheChosenItemsAndNoChoiceMovesNothing) {
    struct Case {
        int horizontalItem, verticalItem; // -1: none chosen
        int horizontal, vertical;         // what the selection is aligned by
    };
    const Case cases[] = {{-1, -1, 0, 0}, {2, 2, 3, 3}, {0, -1, 1, 0},
                          {-1, 0, 0, 1},  {1, 1, 2, 2}, {0, 2, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontalItem << "/" << c.verticalItem);
        TLZelCAD* document = drawing();
        TLZelCAD* expected = drawing();
        expected->GetDraft()->AlignSelection(c.horizontal, c.vertical);
        bool shownBlank = false;
        AnswerModalDialog<TAlignmentDialogForm> answer([&](TAlignmentDialogForm* dialog) {
            shownBlank = dialog->HorizontalAlignment()->checkedId() == -1 &&
                         dialog->VerticalAlignment()->checkedId() == -1;
            if (c.horizontalItem >= 0)
                dialog->HorizontalAlignment()->button(c.horizontalItem)->click();
            if (c.verticalItem >= 0)
                dialog->VerticalAlignment()->button(c.verticalItem)->click();
            dialog->OkButton()->click();
        });
        UiServices().MainWindow.Alignment(nullptr, document);
        answer.Wait();
        EXPECT_TRUE(shownBlank);
        EXPECT_EQ(bounds(document), bounds(expected));
    }
}

TEST_F(AlignmentTest, RightAndBottomMeetTheSelectionsEdgesAndNoChoiceKeepsEveryShape) {
    TLZelCAD* document = drawing();
    const QList<TRect> before = bounds(document);
    for (const bool choose : {false, true}) {
        AnswerModalDialog<TAlignmentDialogForm> answer([&](TAlignmentDialogForm* dialog) {
            if (choose) {
                dialog->HorizontalAlignment()->button(2)->click();
                dialog->VerticalAlignment()->button(2)->click();
            }
            dialog->OkButton()->click();
        });
        TAlignmentDialogForm::AlignDocument(nullptr, document);
        answer.Wait();
    }
    const QList<TRect> after = bounds(document);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].right, 40 * kMillimetre);
    EXPECT_EQ(after[1].right, 40 * kMillimetre);
    EXPECT_EQ(after[0].bottom, 35 * kMillimetre);
    EXPECT_EQ(after[1].bottom, 35 * kMillimetre);
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(AlignmentTest, CancelMovesNothing) {
    TLZelCAD* document = drawing();
    const QList<TRect> before = bounds(document);
    AnswerModalDialog<TAlignmentDialogForm> answer([&](TAlignmentDialogForm* dialog) {
        dialog->HorizontalAlignment()->button(2)->click();
        dialog->CancelButton()->click();
    });
    TAlignmentDialogForm::AlignDocument(nullptr, document);
    answer.Wait();
    EXPECT_EQ(bounds(document), before);
}

TEST_F(AlignmentTest, TheDialogOffersThreeItemsPerDirection) {
    TLZelCAD* document = drawing();
    std::unique_ptr<TAlignmentDialogForm> dialog(TBaseForm::Create<TAlignmentDialogForm>(nullptr, document));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Objekte ausrichten"));
    EXPECT_EQ(dialog->Document(), document);
    struct Group {
        const char* name;
        QButtonGroup* buttons;
        QStringList items;
    };
    const Group groups[] = {
        {"HorizontalAlignmentRadioGroup", dialog->HorizontalAlignment(), {"links", "mitte", "rechts"}},
        {"VertikalAlignmentRadioGroup", dialog->VerticalAlignment(), {"oben", "mitte", "unten"}},
    };
    for (const Group& group : groups) {
        ASSERT_NE(dialog->findChild<QGroupBox*>(QLatin1String(group.name)), nullptr) << group.name;
        QStringList items;
        for (int i = 0; i < 3; ++i)
            items.append(group.buttons->button(i)->text());
        EXPECT_EQ(items, group.items) << group.name;
    }
}

} // namespace
