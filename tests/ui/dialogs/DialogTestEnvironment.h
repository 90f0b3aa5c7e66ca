#pragma once

// The property-dialog tests: a shape with one published property of every kind the binding knows, a
// fixture with the editor dialogs registered, a help shape as the home of loose shapes, and small helpers
// that type and press keys as the user does.

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelHelpShape.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>

class TLBindingTestShape : public TLRectangle {
    Q_OBJECT
    Q_PROPERTY(int Count READ GetCount WRITE SetCount)
    Q_PROPERTY(double Volume READ GetVolume WRITE SetVolume)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(QString ReadOnlyText READ GetReadOnlyText)
public:
    using TLRectangle::TLRectangle;

    int GetCount() const { return m_count; }
    void SetCount(int value) { m_count = value; }
    double GetVolume() const { return m_volume; }
    void SetVolume(double value) { m_volume = value; }
    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& value) { m_caption = value; }
    bool GetActive() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    QString GetReadOnlyText() const { return QStringLiteral("fixed"); }

    // Inherited, then the four stored values.
    void WriteCustomProperties(TLCadWriter& writer) override {
        TLRectangle::WriteCustomProperties(writer);
        writer.WritePropName(QStringLiteral("Count"));
        writer.WriteInteger(m_count);
        writer.WritePropName(QStringLiteral("Volume"));
        writer.WriteFloat(m_volume);
        writer.WritePropName(QStringLiteral("Caption"));
        writer.WriteString(m_caption);
        writer.WritePropName(QStringLiteral("Active"));
        writer.WriteBoolean(m_active);
    }

private:
    int m_count = 0;
    double m_volume = 0;
    QString m_caption;
    bool m_active = false;
};

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        static const bool registered = [] {
            TLClassList::RegisterClass<TLBindingTestShape>();
            return true;
        }();
        (void)registered;
        RegisterEditorDialogs();
        m_root = CreateOwned<TLZelHelpShape>();
    }
    void TearDown() override {
        for (const QPointer<QDialog>& dialog : m_dialogs)
            delete dialog.data();
        m_dialogs.clear();
        m_root.reset();
        UiServices().MainWindow = {};
        UiServices().PropertyDialogOwnerRedraw = {};
        UiTest::TearDown();
    }

    // A loose shape of class T in the help shape, its box from (x1, y1) to (x2, y2) in model units.
    template <class T> T* addShape(int x1 = 0, int y1 = 0, int x2 = 10000000, int y2 = 5000000) {
        auto* shape = TLBase::Create<T>(m_root.get(), m_root.get(), QString());
        shape->SetBoundsRect(TRect{x1, y1, x2, y2});
        return shape;
    }

    // A dialog of class T, freed by the fixture.
    template <class T> T* createDialog(QWidget* owner = nullptr) {
        auto* dialog = TBaseForm::Create<T>(owner);
        m_dialogs.emplace_back(dialog);
        return dialog;
    }
    // A dialog of class T for shape, loaded.
    template <class T> T* loadDialog(TLShape* shape) {
        T* dialog = createDialog<T>();
        dialog->LoadShape(shape);
        return dialog;
    }
    // Ok as the user clicks it (Validate, then Apply); answers whether the dialog closed with Ok.
    static bool pressOk(TBaseDialogForm* dialog) {
        dialog->setResult(-1);
        dialog->OkButton()->click();
        return dialog->result() == QDialog::Accepted;
    }

    static void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                         const QString& text = {}) {
        PressKey(widget, key, modifiers, text);
    }
    // Types text into the widget key by key, as the user does.
    static void typeInto(QWidget* widget, const QString& text) { TypeInto(widget, text); }
    // Replaces the widget's text as the user does: select all, then type.
    static void retype(QWidget* widget, const QString& text) { Retype(widget, text); }

    TLZelHelpShape* root() const { return m_root.get(); }

private:
    TLOwned<TLZelHelpShape> m_root;
    // Dialogs with an owner may go with it first.
    std::vector<QPointer<QDialog>> m_dialogs;
};
