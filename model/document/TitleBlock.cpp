/*
 * Holds the sheet data of a drawing, passes changes on and writes the data to the drawing text.
 * Text and date setters end in forward, which reports the change and then updates the text box;
 * equal values stop before that. The logo is kept twice, as a decoded picture for display and as
 * bytes for writing, and the two are replaced together. Property names tie the parts together: the
 * same spelling serves the setters, the table cells and the written text.
 */
#include "model/document/TitleBlock.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/DateValues.h"
#include "cad/routines/PictureRoutines.h"
#include "model/document/DocumentLayers.h"
#include "model/settings/ZelSettings.h"

#include <QBuffer>
#include <QDate>
#include <QImageWriter>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace {

const QString logoCell = QStringLiteral("Logo");
const QString lineBreak = QStringLiteral("\r\n");

// The company lines of the settings: line 1, then every line up to the highest number, gaps empty.
QString companyFromSettings(const TZelSettingsFile& settings) {
    QStringList lines;
    const int lastLine = std::max(1, settings.GetMaxCompanyIndex());
    for (int line = 1; line <= lastLine; ++line)
        lines.append(settings.GetCompany(line));
    return lines.join(lineBreak);
}

QByteArray bmpBytes(const QImage& picture) {
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // A failed write returns no bytes at all, so a half-written picture is not kept.
    return writer.write(picture) ? bytes : QByteArray();
}

// A damaged logo must not keep a drawing from loading: it shows as no logo.
QImage decodedLogo(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    try {
        return DecodePictureBytes(bytes, "bmp");
    } catch (const EPictureError&) {
        return {};
    }
}

QString numberedName(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

void writeText(TLCadWriter& writer, const QString& name, const QString& text) {
    writer.WritePropName(name);
    writer.WriteString(text);
}

void writeDate(TLCadWriter& writer, const QString& name, double value) {
    writer.WritePropName(name);
    writer.WriteFloat(value);
}

template <class Values, class Write>
void writeChangeRows(TLCadWriter& writer, const char* prefix, const Values& values, Write write) {
    // The arrays count from 0 and the property names from 1, so row 2 of "ChangedAt" is written as
    // "ChangedAt3".
    for (int row = 0; row < TLTitleBlock::ChangeRowCount; ++row)
        write(writer, numberedName(prefix, row + 1), values[row]);
}

} // namespace

TLTitleBlock::TLTitleBlock() : m_sheetNumber(QStringLiteral("1/1")) {
    UpdateDateFormat();
    takeSettingsDefaults();
}

void TLTitleBlock::takeSettingsDefaults() {
    // The defaults go straight into the fields, so a new title block reports no change.
    const TZelSettingsFile* settings = ZelSettings();
    if (!settings)
        return;
    switch (settings->GetUseCompanyPreSettings()) {
    case 1:
        m_company = companyFromSettings(*settings);
        break;
    case 2:
        // Only the file name is stored here; the picture is read at the next UpdateLogo(true).
        m_useCompanyLogo = true;
        m_logoFileName = settings->GetCompanyLogo();
        break;
    default:
        break;
    }
}

void TLTitleBlock::SetTextbox(TLZelTextbox* textbox) {
    m_textbox = textbox;
}

TLZelTextbox* TLTitleBlock::GetTextbox() const {
    return m_textbox;
}

// --- Forwarding ---

void TLTitleBlock::setText(QString& field, const QString& name, const QString& value) {
    // An equal value neither marks the drawing as changed nor touches the cell.
    if (value == field)
        return;
    field = value;
    forward(name, value);
}

void TLTitleBlock::setDate(double& field, const QString& name, double value) {
    if (value == field)
        return;
    field = value;
    forward(name, FormatDate(value));
}

void TLTitleBlock::forward(const QString& name, const QString& text) {
    // Both receivers are optional: without a handler or a text box the value is still stored.
    if (OnChange)
        OnChange(this);
    if (m_textbox)
        m_textbox->SetValue(name, text);
}

// --- Logo ---

void TLTitleBlock::SetBitmapData(const QByteArray& bytes) {
    m_logo = decodedLogo(bytes);
    m_logoBytes = bytes;
    // It must be false here: a reload would replace the bytes just received with those of the logo
    // file, or with none.
    UpdateLogo(false);
}

void TLTitleBlock::UpdateLogo(bool reload) {
    if (reload)
        replaceLogo(loadedLogo());
    // Bytes that hold no picture show as none.
    forward(logoCell, m_logo.isNull() ? QString() : QString::fromLatin1(m_logoBytes));
}

void TLTitleBlock::replaceLogo(const QImage& picture) {
    m_logo = picture;
    // The earlier bytes are given up and the picture is encoded anew, so that the written bytes
    // match what is shown.
    m_logoBytes = bmpBytes(picture);
}

QImage TLTitleBlock::loadedLogo() const {
    if (!m_useCompanyLogo)
        return {};
    QImage picture;
    try {
        LoadPictureFile(m_logoFileName, picture);
    } catch (const EPictureError&) {
        return {}; // a missing or damaged logo file shows no logo
    }
    return picture;
}

void TLTitleBlock::ClearCompany() {
    // The file name and the flag are reset first, so that the reload at the end finds no logo to
    // load and empties the picture and its bytes.
    m_logoFileName.clear();
    m_useCompanyLogo = false;
    SetCompany(QString());
    UpdateLogo(true);
}

// --- Dates ---

void TLTitleBlock::UpdateDateFormat() {
    const QLocale locale;
    m_dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // "dd.MM.yyyy" becomes "dd.MM.yy"; a format without "yyyy" stays as it is. The result is
    // stored, so a change of the default locale shows only after another call.
    const qsizetype fourDigitYear = m_dateFormat.indexOf(QLatin1StringView("yyyy"));
    if (fourDigitYear >= 0)
        m_dateFormat.replace(fourDigitYear, 4, QStringLiteral("yy"));
    m_timeFormat = locale.timeFormat(QLocale::ShortFormat);
}

QString TLTitleBlock::FormatDate(double value) const {
    // Zero and values that cannot be split both give an empty text.
    const std::optional<TDateValueParts> split = value == 0 ? std::nullopt : SplitDateValue(value);
    if (!split)
        return {};
    const QLocale locale;
    QString text = locale.toString(DateValueDay(split->days), m_dateFormat);
    // A whole number of days shows the date alone. A fraction of 0.25 is 21,600,000 ms, so 06:00
    // is added after a space.
    if (split->msOfDay != 0) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(split->msOfDay));
        text += QLatin1Char(' ') + locale.toString(time, m_timeFormat);
    }
    return text;
}

// --- Drawing text ---

void TLTitleBlock::WriteCustomProperties(TLCadWriter& writer) {
    writeChangeRows(writer, "ChangedState", m_changedState, writeText);
    writeChangeRows(writer, "ChangeString", m_changeString, writeText);
    writeChangeRows(writer, "ChangedAt", m_changedAt, writeDate);
    writeChangeRows(writer, "ChangedBy", m_changedBy, writeText);
    writeDate(writer, QStringLiteral("EditedAt"), m_editedAt);
    writeText(writer, QStringLiteral("EditedBy"), m_editedBy);
    writeDate(writer, QStringLiteral("CheckedAt"), m_checkedAt);
    writeText(writer, QStringLiteral("CheckedBy"), m_checkedBy);
    writeDate(writer, QStringLiteral("NormDate"), m_normDate);
    writeText(writer, QStringLiteral("NormName"), m_normName);
    writeText(writer, QStringLiteral("SpecialComment1"), m_specialComment1);
    writeText(writer, QStringLiteral("SpecialComment2"), m_specialComment2);
    writeText(writer, QStringLiteral("Origin"), m_origin);
    writeText(writer, QStringLiteral("ReplacementFor"), m_replacementFor);
    writeText(writer, QStringLiteral("ReplacedBy"), m_replacedBy);
    writeText(writer, QStringLiteral("Description"), m_description);
    writeText(writer, QStringLiteral("DrawingNumber"), m_drawingNumber);
    writeText(writer, QStringLiteral("SheetNumber"), m_sheetNumber);
    writer.WritePropName(QStringLiteral("UseCompanyLogo"));
    writer.WriteBoolean(m_useCompanyLogo);
    // Only one kind of company data is written: with a logo in use the company text is left out,
    // and without one the logo's file name and bytes are.
    if (!m_useCompanyLogo) {
        writeText(writer, QStringLiteral("Company"), m_company);
        return;
    }
    writeText(writer, QStringLiteral("LogoFileName"), m_logoFileName);
    writer.WritePropName(QStringLiteral("BitmapData"));
    // The stored bytes are written, not the decoded picture, so a logo that could not be decoded
    // is kept as well.
    writer.WriteBinary(m_logoBytes);
}

void RegisterTitleBlockClasses() {
    TLClassList::RegisterModule("ZelTitleBlock", {&TLClass::Of<TLTitleBlock>()});
}
