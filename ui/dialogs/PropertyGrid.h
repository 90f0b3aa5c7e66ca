#pragma once

// TPropertyGrid (the control NextInspector1 of the property dialogs): a two-column tree of property
// items, name and value, with grid lines and a movable divider. A group item stands for one object (its
// caption is the object's class name) and holds the items of that object's properties; nested objects
// are nested groups, collapsed. Each value item has a kind that decides how its value is edited:
//   - ikText: free text;             - ikCheckBox: a check box ("True"/"False");
//   - ikNumber: a number as text;    - ikColor: an editable list of the colour identifiers ("$" values too);
//   - ikComboBox: one identifier of the item's choices;
//   - ikImagePath: a file name with a file chooser.
// Every value the user commits is reported through OnChange with the item and the value as text.

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <functional>

class QObject;
class TPropertyGrid;

class TPropertyGridItem : public QTreeWidgetItem {
public:
    enum TItemKind { ikGroup, ikText, ikCheckBox, ikNumber, ikColor, ikComboBox, ikImagePath };
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;

    TPropertyGridItem(TItemKind kind, const QString& caption);

    TItemKind Kind() const { return m_kind; }
    QString Caption() const { return text(0); }
    // The value as text ("True"/"False" for check boxes).
    QString Value() const;
    // Shows value without reporting a change.
    void SetValue(const QString& value);
    // The identifiers a combo-box or colour item offers.
    const QStringList& Choices() const { return m_choices; }
    void SetChoices(const QStringList& choices) { m_choices = choices; }
    // The object a group item stands for (not owned); null for value items.
    QObject* Object() const { return m_object; }
    void SetObject(QObject* object) { m_object = object; }
    // The group item above; null at the top level.
    TPropertyGridItem* ParentItem() const;

private:
    TItemKind m_kind;
    QStringList m_choices;
    QPointer<QObject> m_object;
};

class TPropertyGrid : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int SplitterPosition = 150;

    explicit TPropertyGrid(QWidget* parent = nullptr);

    // A new item under parent (null: at the top level), last.
    TPropertyGridItem* AddItem(TPropertyGridItem* parent, TPropertyGridItem::TItemKind kind,
                               const QString& caption, const QString& value = {});
    // Removes every item.
    void ClearItems();
    // The top-level items, then each one's children, depth first.
    QList<TPropertyGridItem*> AllItems() const;
    // The first item captioned caption under parent (null: at any depth).
    TPropertyGridItem* FindItem(const QString& caption, TPropertyGridItem* parent = nullptr) const;

    // Commits value to item as the user would: it is shown and reported through OnChange.
    void CommitValue(TPropertyGridItem* item, const QString& value);

    // Where the file chooser of image-path items comes from; a test installs its own.
    using TChooseFile = std::function<QString(QWidget* parent, const QString& current)>;
    static TChooseFile& ChooseFile();

    // A value committed by the user: sender, item, value.
    std::function<void(TPropertyGrid*, TPropertyGridItem*, const QString&)> OnChange;

private:
    void itemEdited(QTreeWidgetItem* item, int column);
    void chooseFileFor(TPropertyGridItem* item);

    bool m_reporting = true;
};
