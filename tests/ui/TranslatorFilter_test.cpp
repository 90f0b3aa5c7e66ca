/*
 * Asks TranslatorFilter about a table of properties and compares its answers, where true means
 * that the property is left out of translation.
 */
#include "tests/ui/UiTestEnvironment.h"
#include "ui/TranslatorFilter.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QDialog>
#include <QLabel>

namespace {

class TranslatorFilterTest : public UiTest {
protected:
    // indexOfProperty yields -1 for an unknown name and the result is then an invalid property, so
    // name must be one the object's class declares.
    static QMetaProperty property(const QObject* object, const char* name) {
        const QMetaObject* meta = object->metaObject();
        return meta->property(meta->indexOfProperty(name));
    }
};

TEST_F(TranslatorFilterTest, KeepsDataModulesNumbersForeignHostsAndTheMainWindowsCaption) {
    TZelMainForm* window = createMainForm();
    QDialog dialog;
    QLabel label(&dialog);
    TMainDataModule content;
    // The name is part of this case; the user library module below is given none here.
    content.setObjectName(QStringLiteral("MainDataModule"));
    TZelUserLibraryDataModule library;
    QObject plain;
    plain.setObjectName(QStringLiteral("Plain"));
    // The type decides for the dialog: its strings give false, its int margin and double opacity
    // true. In the main window two strings differ, the caption being kept and the tool tip not.
    const struct {
        const char* name;
        const QObject* host;
        const QObject* object;
        QMetaProperty property;
        bool expected;
    } cases[] = {
        {"dialog text", &dialog, &label, property(&label, "text"), false},
        {"dialog title", &dialog, &dialog, property(&dialog, "windowTitle"), false},
        {"dialog number", &dialog, &label, property(&label, "margin"), true},
        {"dialog double", &dialog, &dialog, property(&dialog, "windowOpacity"), true},
        {"content module by name", &content, &content, property(&content, "objectName"), true},
        {"user library module", &library, &library, property(&library, "objectName"), false},
        {"plain host", &plain, &plain, property(&plain, "objectName"), true},
        {"main window caption", window, window, property(window, "windowTitle"), true},
        {"main window tool tip", window, window, property(window, "toolTip"), false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(TranslatorFilter(item.host, item.object, item.property, false), item.expected) << item.name;
    // The same label text gives false in the table; only the last argument differs.
    EXPECT_TRUE(TranslatorFilter(&dialog, &label, property(&label, "text"), true)) << "an exclusion stays";
}

} // namespace
