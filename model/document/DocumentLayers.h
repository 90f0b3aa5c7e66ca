#pragma once

// The two locked layers of a document's draft that the user cannot edit: TLZelFrame, the sheet border with
// its zone marks, and TLZelTextbox, the title-block table that shows the values of the draft's TLTitleBlock.
// Both build their shapes from the draft's paper size when they are made and again when it changes. Neither
// is written to drawing files; the title block's values travel with the title block.

#include "cad/editing/Layer.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Text.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class TLTitleBlock;

class TLZelFrame : public TLLayer {
    Q_OBJECT
public:
    using TLLayer::TLLayer;

    // Inherited; the border is rebuilt from the new paper size and locked again.
    void PaperSizeChanged(TLPaperSize* paperSize) override;

protected:
    // Inherited, the border, then locked.
    void AfterConstruction() override;

private:
    // The two rectangles and the zone strips on the draft's paper size.
    void buildFrame();
    void buildColumnStrips(int width, int height);
    void buildRowStrips(int width, int height);
    void addRectangle(int left, int top, int right, int bottom);
    void addLine(int x1, int y1, int x2, int y2);
    void addLabel(const QString& text, int x, int y);
};

class TLZelTextbox : public TLLayer {
    Q_OBJECT
public:
    using TLLayer::TLLayer;

    // The 47 value names of the table, in table order; each is the title block's property shown there.
    static const QStringList& ValueNames();

    // The title block to show (not owned; forgotten when it is freed).
    void SetTitleBlock(TLTitleBlock* titleBlock);
    TLTitleBlock* GetTitleBlock() const;
    // For each value name in table order, the title block's property of that name (case ignored) through
    // SetValue: a date as FormatDate shows it, a text as it is; then the title block's UpdateLogo(reload).
    // Nothing without a title block.
    void UpdateFromTitleBlock(bool reload);
    // The value cell named name (case ignored) shows text; "Logo" takes the logo's BMP bytes as a Latin-1
    // text. An unknown name changes nothing.
    virtual void SetValue(const QString& name, const QString& text);
    // The text of the value cell named name (case ignored); empty for an unknown name.
    QString GetValue(const QString& name) const;
    // The logo picture of the table.
    TLBitMap* GetLogo() const { return m_logo; }

    // All shapes are freed and the table is built again on the draft's paper size, with the captions in
    // the current language and the values of the title block.
    void Rebuild();
    // After a change of the user-interface language: Rebuild.
    void UpdateLanguage();
    // Inherited, then Rebuild.
    void PaperSizeChanged(TLPaperSize* paperSize) override;

protected:
    // Inherited, the table, then locked.
    void AfterConstruction() override;

private:
    // The placement of the table on the paper in model units.
    struct TableArea {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    void buildTextbox();
    TableArea tableArea() const;
    void addTableLines(const TableArea& area);
    void addCaptions(const TableArea& area);
    void addValueTexts(const TableArea& area);
    void addLogo(const TableArea& area);
    TLText* addText(const TableArea& area, double x, double y, const QString& text);
    int valueIndex(const QString& name) const;
    QString valueText(const QString& name) const;

    QPointer<TLTitleBlock> m_titleBlock;
    QList<QPointer<TLText>> m_values;
    QPointer<TLBitMap> m_logo;
};
