#pragma once

// The header of a drawing file: who made the drawing and when, and whether it belongs to the system
// part library. Its published properties are the header keys of the drawing text.

#include "cad/drawingtext/CadReader.h"

#include <QObject>
#include <QString>
#include <stdexcept>

class TLCadWriter;

// A drawing file of the wrong type or version.
class EZelFileError : public EZelError {
public:
    using EZelError::EZelError;
};

class TLCadHeader : public QObject, public ILCheckedPropertyWriter {
    Q_OBJECT
    Q_PROPERTY(QString Company READ GetCompany WRITE SetCompany)
    // Never taken from a file, only checked: the reader hands them to WriteCheckedProperty.
    Q_PROPERTY(QString FileDescriptor READ GetFileDescriptor)
    Q_PROPERTY(int FileVersion READ GetFileVersion)
    Q_PROPERTY(double DateTimeCreated READ GetDateTimeCreated WRITE SetDateTimeCreated)
    Q_PROPERTY(double DateTimeChanged READ GetDateTimeChanged WRITE SetDateTimeChanged)
    Q_PROPERTY(QString CreatedBy READ GetCreatedBy WRITE SetCreatedBy)
    Q_PROPERTY(QString ChangedBy READ GetChangedBy WRITE SetChangedBy)
    Q_PROPERTY(bool SystemFile READ GetSystemFile WRITE SetSystemFile)

public:
    // Company "Kovaris", descriptor "CAD file", version 3, both dates now, no names, no system file.
    explicit TLCadHeader(QObject* parent = nullptr);

    QString GetCompany() const { return m_company; }
    void SetCompany(const QString& value) { m_company = value; }
    QString GetFileDescriptor() const { return m_fileDescriptor; }
    // Raises EZelFileError unless the text equals the descriptor (case ignored); assigns nothing.
    void SetFileDescriptor(const QString& value);
    int GetFileVersion() const { return m_fileVersion; }
    // Raises EZelFileError for a version below 2 or above 3; assigns nothing.
    void SetFileVersion(int value);
    // Dates are days since 30 December 1899; the fraction is the time of day.
    double GetDateTimeCreated() const { return m_dateTimeCreated; }
    void SetDateTimeCreated(double value) { m_dateTimeCreated = value; }
    double GetDateTimeChanged() const { return m_dateTimeChanged; }
    void SetDateTimeChanged(double value) { m_dateTimeChanged = value; }
    QString GetCreatedBy() const { return m_createdBy; }
    void SetCreatedBy(const QString& value) { m_createdBy = value; }
    QString GetChangedBy() const { return m_changedBy; }
    void SetChangedBy(const QString& value) { m_changedBy = value; }
    bool GetSystemFile() const { return m_systemFile; }
    void SetSystemFile(bool value) { m_systemFile = value; }

    // The eight header lines; the caller brackets them with BeginHeader and EndHeader.
    void WriteHeader(TLCadWriter& writer) const;

    bool WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) override;

    // The current local time as a date-time value of the drawing text.
    static double Now();

private:
    QString m_company;
    QString m_fileDescriptor;
    int m_fileVersion;
    double m_dateTimeCreated;
    double m_dateTimeChanged;
    QString m_createdBy;
    QString m_changedBy;
    bool m_systemFile = false;
};
