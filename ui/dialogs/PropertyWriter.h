#pragma once

// TLPropertyWriter: fills a property grid by writing an object with the drawing-text writer. Every
// value the writer would write becomes a grid item captioned with its property name; every object
// block becomes a group of its own, nested as in the text (the nodes of a drawing shape, for instance).
// String lists and binary blocks make no item. The text is built as well and dropped with the writer.

#include "cad/drawingtext/CadWriter.h"
#include "ui/dialogs/PropertyGrid.h"

#include <QList>
#include <QObject>
#include <QPointer>

class TLPropertyWriter : public TLCadWriter {
public:
    TLPropertyWriter() = default;

    // Writes object as one object block into the grid (not owned): its group at the top level.
    void FillInspector(ILBase* object, TPropertyGrid* grid);

    void BeginObject(ILBase* object) override;
    void EndObject() override;
    void WritePropName(const QString& name) override;
    void WriteBoolean(bool value) override;
    void WriteInteger(int64_t value) override;
    void WriteFloat(double value) override;
    // The enumeration comes from the current object's property of the name just written: an item offering
    // its identifiers; a text item when no enumeration property has that name.
    void WriteIdent(const QString& text) override;
    // "FileName": an image-path item; otherwise a text item.
    void WriteString(const QString& text) override;
    // A colour item offering the colour identifiers.
    void WriteColor(TColor value) override;
    void WriteStrings(const QStringList& strings) override;
    void WriteBinary(const QByteArray& data) override;

private:
    TPropertyGridItem* addItem(TPropertyGridItem::TItemKind kind, const QString& value);
    QObject* currentObject() const;

    TPropertyGrid* m_propertyGrid = nullptr;
    TPropertyGridItem* m_parent = nullptr;
    QList<TPropertyGridItem*> m_parents;
    QString m_propName;
};
