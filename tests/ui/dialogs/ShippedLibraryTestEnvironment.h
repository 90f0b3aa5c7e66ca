#pragma once

// The real main window over the shipped system library (the part library the build puts beside the test
// program): an entry is found with the symbol search and placed on the drawing with a click, as the user
// does, and its dialog opens through "Eigenschaften..". Without the shipped library the test is skipped.

#include "tests/ui/library/PanelTestEnvironment.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/library/PartSearchForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

class ShippedLibraryTest : public PanelTest {
protected:
    static QString shippedFile(const QString& name) {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    }

    void SetUp() override {
        PanelTest::SetUp();
        if (!QFile::exists(shippedFile(QStringLiteral("Zel_Parts.ABS"))))
            GTEST_SKIP() << "no part library beside the test program";
        ASSERT_TRUE(QFile::copy(shippedFile(QStringLiteral("Zel_Parts.ABS")), systemFile()));
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        ASSERT_TRUE(m_system->Open(true));
        openFurtherData();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterEditorDialogs();
        openWindow();
        window->LibraryPageControl()->setCurrentIndex(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // Opens what else the test needs before the window opens; nothing here.
    virtual void openFurtherData() {}

    // Finds the entry with the symbol search, takes it and drops it on the drawing with a click; the placed
    // element, selected alone; null when none was placed.
    TLShape* placeFromSearch(const QString& entry) {
        AnswerModalDialog<TPartSearchForm> answer([&](TPartSearchForm* form) {
            form->SeekEdit()->setText(entry);
            form->SearchTimerTimer();
            const QAbstractItemModel* hits = form->SearchGrid()->model();
            for (int row = 0; row < hits->rowCount(); ++row) {
                for (int column = 0; column < hits->columnCount(); ++column) {
                    if (hits->index(row, column).data().toString() == entry)
                        form->SearchGrid()->selectRow(row);
                }
            }
            form->OkButton()->click();
        });
        action("SymbolSearchAction")->trigger();
        answer.Wait();
        if (!window->IsPlacing())
            return nullptr;
        TLDraft* draft = window->ActiveDraft();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 80), draft->mapToGlobal(QPointF(80, 80)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(draft, &press);
        const QList<TLShape*> shapes = draft->FindLayer(QStringLiteral("Drawing"))->GetChildren();
        if (shapes.size() != 1)
            return nullptr;
        draft->DeselectAll();
        shapes.first()->Select();
        return shapes.first();
    }
};
