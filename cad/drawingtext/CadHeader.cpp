/*
 * Fills a new header, writes its keys in a fixed order and checks the type and version of a text
 * being read. The two checked values are compared but not stored, so a header read from a version
 * 2 text still holds version 3 and writes that.
 */
#include "cad/drawingtext/CadHeader.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/DateValues.h"

#include <QDateTime>
#include <QMetaProperty>

// The changed date copies the created one, so both are equal in a new header; this relies on
// m_dateTimeCreated being declared first.
TLCadHeader::TLCadHeader(QObject* parent)
    : QObject(parent), m_company(QStringLiteral("Kovaris")), m_fileDescriptor(QStringLiteral("CAD file")),
      m_fileVersion(3), m_dateTimeCreated(Now()), m_dateTimeChanged(m_dateTimeCreated) {}

void TLCadHeader::SetFileDescriptor(const QString& value) {
    if (value.compare(m_fileDescriptor, Qt::CaseInsensitive) != 0)
        throw EZelFileError(tr("Die Datei hat den falschen Dateityp"));
}

void TLCadHeader::SetFileVersion(int value) {
    if (value < 2 || value > 3)
        throw EZelFileError(tr("Die Datei hat die falsche Dateiversion"));
}

void TLCadHeader::WriteHeader(TLCadWriter& writer) const {
    // Each name must be followed directly by its value.
    writer.WritePropName(QStringLiteral("Company"));
    writer.WriteString(m_company);
    writer.WritePropName(QStringLiteral("FileDescriptor"));
    writer.WriteString(m_fileDescriptor);
    writer.WritePropName(QStringLiteral("FileVersion"));
    writer.WriteInteger(m_fileVersion);
    writer.WritePropName(QStringLiteral("DateTimeCreated"));
    writer.WriteFloat(m_dateTimeCreated);
    writer.WritePropName(QStringLiteral("DateTimeChanged"));
    writer.WriteFloat(m_dateTimeChanged);
    writer.WritePropName(QStringLiteral("CreatedBy"));
    writer.WriteString(m_createdBy);
    writer.WritePropName(QStringLiteral("ChangedBy"));
    writer.WriteString(m_changedBy);
    writer.WritePropName(QStringLiteral("SystemFile"));
    writer.WriteBoolean(m_systemFile);
}

// True means the property was dealt with here; false leaves it to the caller.
bool TLCadHeader::WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) {
    const QLatin1StringView name(property.name());
    if (name == QLatin1StringView("FileDescriptor")) {
        SetFileDescriptor(value.toString());
        return true;
    }
    if (name == QLatin1StringView("FileVersion")) {
        // A value that is no number converts to 0 and is rejected like a wrong version.
        SetFileVersion(value.toInt());
        return true;
    }
    return false;
}

double TLCadHeader::Now() {
    return DateValueOf(QDateTime::currentDateTime());
}
