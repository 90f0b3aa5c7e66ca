#pragma once

// The two locked layers of a document's draft that the user cannot edit: TLZelFrame, the sheet border with
// its zone marks, and TLZelTextbox, the title-block table that shows the values of the draft's TLTitleBlock.
// Neither is written to drawing files; the title block's values travel with the title block.

#include "cad/editing/Layer.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TLTitleBlock;

class TLZelFrame : public TLLayer {
    Q_OBJECT
public:
    using TLLayer::TLLayer;

    // Inherited; the border is rebuilt from the new paper size.
    void PaperSizeChanged(TLPaperSize* paperSize) override;

protected:
    // Inherited, then locked.
    void AfterConstruction() override;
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
    // The value cell named name shows text; "Logo" takes the logo's BMP bytes as a Latin-1 text.
    virtual void SetValue(const QString& name, const QString& text);

    // Inherited; the table is rebuilt for the new paper size.
    void PaperSizeChanged(TLPaperSize* paperSize) override;

protected:
    // Inherited, then locked.
    void AfterConstruction() override;

private:
    QString valueText(const QString& name) const;

    QPointer<TLTitleBlock> m_titleBlock;
};
