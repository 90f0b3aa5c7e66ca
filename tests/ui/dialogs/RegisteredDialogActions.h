#pragma once

// What the element-dialog workbenches share: the dialog registered for an element's class, made by its
// factory and loaded as the main window does, and the user's Ok and choices in it.

#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TLZelDraft;

struct RegisteredDialogActions {
    // The dialog of class D registered for shape's class, given draft (none: no draft) and loaded with shape.
    template <class D> static std::unique_ptr<D> openRegistered(TLZelElement* shape, TLZelDraft* draft) {
        const TEditorDialogFactory factory = FindEditorDialog(*shape);
        EXPECT_TRUE(factory) << shape->metaObject()->className();
        if (!factory)
            return nullptr;
        std::unique_ptr<QWidget> widget(factory(shape, nullptr));
        auto* dialog = qobject_cast<D*>(widget.get());
        EXPECT_NE(dialog, nullptr) << shape->metaObject()->className();
        if (!dialog)
            return nullptr;
        widget.release();
        dialog->SetDraft(draft);
        dialog->LoadShape(shape);
        return std::unique_ptr<D>(dialog);
    }

    // Ok: true when the dialog accepted it (checked and applied).
    static bool ok(QDialog& dialog) {
        dialog.setResult(QDialog::Rejected);
        dialog.done(QDialog::Accepted);
        return dialog.result() == QDialog::Accepted;
    }

    static QStringList items(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }

    // Picks the item captioned text, as the user does.
    static void pick(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};
