#include "model/document/DocumentLayers.h"

#include "cad/drawingtext/CadReader.h"
#include "model/document/TitleBlock.h"

#include <QMetaProperty>

// --- TLZelFrame ---

void TLZelFrame::AfterConstruction() {
    TLLayer::AfterConstruction();
    Lock();
}

void TLZelFrame::PaperSizeChanged(TLPaperSize* paperSize) {
    TLLayer::PaperSizeChanged(paperSize);
}

// --- TLZelTextbox ---

void TLZelTextbox::AfterConstruction() {
    TLLayer::AfterConstruction();
    Lock();
}

void TLZelTextbox::PaperSizeChanged(TLPaperSize* paperSize) {
    TLLayer::PaperSizeChanged(paperSize);
}

const QStringList& TLZelTextbox::ValueNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const char* prefix : {"ChangedState", "ChangeString", "ChangedAt", "ChangedBy"})
            for (int row = 1; row <= TLTitleBlock::ChangeRowCount; ++row)
                list.append(QString::fromLatin1(prefix) + QString::number(row));
        list << QStringLiteral("EditedAt") << QStringLiteral("CheckedAt") << QStringLiteral("NormDate")
             << QStringLiteral("SpecialComment1") << QStringLiteral("EditedBy") << QStringLiteral("CheckedBy")
             << QStringLiteral("NormName") << QStringLiteral("SpecialComment2") << QStringLiteral("Origin")
             << QStringLiteral("ReplacementFor") << QStringLiteral("ReplacedBy")
             << QStringLiteral("SheetNumber") << QStringLiteral("Description")
             << QStringLiteral("DrawingNumber") << QStringLiteral("Company");
        return list;
    }();
    return names;
}

void TLZelTextbox::SetTitleBlock(TLTitleBlock* titleBlock) {
    m_titleBlock = titleBlock;
}

TLTitleBlock* TLZelTextbox::GetTitleBlock() const {
    return m_titleBlock;
}

void TLZelTextbox::UpdateFromTitleBlock(bool reload) {
    if (!m_titleBlock)
        return;
    for (const QString& name : ValueNames())
        SetValue(name, valueText(name));
    m_titleBlock->UpdateLogo(reload);
}

QString TLZelTextbox::valueText(const QString& name) const {
    const QMetaProperty property = TLReader::FindProperty(m_titleBlock, name);
    if (!property.isValid())
        return {};
    const QVariant value = property.read(m_titleBlock);
    if (property.metaType().id() == QMetaType::Double)
        return m_titleBlock->FormatDate(value.toDouble());
    return value.toString();
}

void TLZelTextbox::SetValue(const QString&, const QString&) {}
