#pragma once

// The reader of the drawing text: it reads a file header into the receiver's header, creates every
// object block by its registered class name under the enclosing object (the anchor), sets published
// properties by name from the property lines, runs the after-load step of the created shapes and
// finally binds the "#" references by shape name.

#include "cad/core/Errors.h"
#include "cad/core/ReaderClass.h"
#include "cad/drawingtext/ReadOutcome.h"
#include "cad/drawingtext/TextLines.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>
#include <stdexcept>

class TLShape;
class TLUserData;
struct TLClass;
class TLPropertyTable;

// A failure in a drawing text; its message may quote the offending line.
class ETextError : public EZelError {
public:
    using EZelError::EZelError;
};

// A read failure; its message names the line (file mode) or the paste (paste mode).
class EReadError : public ETextError {
public:
    using ETextError::ETextError;
};

// A property value that is no number of the property's kind, or out of the property's range.
class EConvertError : public ETextError {
public:
    using ETextError::ETextError;
};

// An object whose setters may refuse a value implements this: the reader hands such properties to it,
// so the setter runs directly and its exception never crosses Qt's meta-call code.
class ILCheckedPropertyWriter {
public:
    virtual ~ILCheckedPropertyWriter() = default;
    // Sets the property when it is one of the checked ones and answers true; may throw.
    virtual bool WriteCheckedProperty(const QMetaProperty& property, const QVariant& value) = 0;
};

// The draft as the reader sees it: the owner that creates the layers of a drawing file.
class ILLayerOwner {
public:
    // Creates a layer of the class under the draft (AddLayer); name as the text gives it.
    virtual TLShape* AddLayer(const TLClass& layerClass, const QString& name) = 0;

protected:
    virtual ~ILLayerOwner() = default;
};

// The document as the reader sees it: a text read into it brings whole layers, so after reading the read
// layers run their after-load step (rather than the top-level shapes the text created).
class ILLayerDocument {
protected:
    virtual ~ILLayerDocument() = default;
};

class TLReader {
    Q_DECLARE_TR_FUNCTIONS(TLReader)

public:
    explicit TLReader(bool fileMode);
    virtual ~TLReader();
    TLReader(const TLReader&) = delete;
    TLReader& operator=(const TLReader&) = delete;

    // Reads the lines into root.
    virtual void Read(QObject* root, TLTextLines& lines);
    // Reads a header block into the object of the anchor's published property "Header".
    virtual void ReadHeader();
    // Reads an object block; this base reader creates nothing.
    virtual void ReadObject();

    // Read, with every failure turned into an EReadError; answers what the read met.
    ReadOutcome ReadFromText(QObject* root, const QString& text);
    ReadOutcome ReadFromLines(QObject* root, TLTextLines& lines);
    // Sets one published property from its text (isText false: value holds binary data as Latin-1).
    void SetPropertyValue(QObject* object, const QMetaProperty& property, bool isText, const QString& value);
    // Reads the current line into the anchor.
    void ReadPropertyLine();
    // Reads the binary block that begins after the current line.
    QByteArray ReadHexBlock();
    // Raises EReadError with the mode's prefix.
    [[noreturn]] void Error(const QString& message) const;
    void PushAnchor();
    void PopAnchor();

    bool FileMode() const { return m_fileMode; }
    QObject* Anchor() const { return m_anchor; }
    // The 1-based number of the current line.
    int LineCount() const { return m_lineCount; }

    // The published property of the object's class named name (case ignored); invalid when none.
    static QMetaProperty FindProperty(const QObject* object, const QString& name);
    // The published properties holding a QObject, in alphabetical order of their names.
    static QList<QMetaProperty> ObjectProperties(const QObject* object);

protected:
    // One "#" line: the property name (upper case, without '#') and the target name as written.
    struct Reference {
        QString property;
        QString target;
        QPointer<QObject> holder;
    };

    // Takes the next line (trimmed) as the current line; false at the end of the text.
    bool NextLine();
    // Whether the first word of the current line is keyword (given in upper case; case ignored).
    bool KeywordIs(QLatin1StringView keyword) const;
    // A view into the text being read, valid while it is read.
    QStringView CurrentLine() const { return m_currentLine; }
    void SetAnchor(QObject* anchor);
    const QList<Reference>& References() const { return m_references; }
    // The current block ran out of lines before its "END".
    void BlockEndedWithoutEnd();

private:
    // What the property lines need to know of the anchor, found once per anchor.
    struct AnchorTraits {
        const TLPropertyTable* properties = nullptr;
        ILCheckedPropertyWriter* checkedWriter = nullptr;
        TLUserData* userData = nullptr;
    };

    const AnchorTraits& anchorTraits();
    void readUserDataLines(TLUserData* userData);
    void writeProperty(QObject* object, const QMetaProperty& property, const QVariant& value);

    bool m_fileMode;
    QObject* m_anchor = nullptr;
    std::optional<AnchorTraits> m_anchorTraits;
    QList<QObject*> m_anchorStack;
    TLTextLines* m_lines = nullptr;
    int m_lineCount = 0;
    QStringView m_currentLine;
    QList<Reference> m_references;
    ReadOutcome m_outcome;
};

class TLCadReader : public TLReader {
public:
    struct CreatedShape {
        QString name; // as the text gives it; the shape may carry another
        QPointer<TLShape> shape;
    };

    explicit TLCadReader(bool fileMode);
    ~TLCadReader() override;

    void Read(QObject* root, TLTextLines& lines) override;
    void ReadObject() override;
    // Creates an object of a registered class under the anchor and makes it the anchor; false for a
    // kind this reader does not create.
    virtual bool CreateObject(const TLClass& objectClass, const QString& name);

    // The shapes created by this read, in creation order while reading, sorted by name (case ignored,
    // creation order among equal names) afterwards. The sort waits until the list is asked for: loading
    // a file never needs it.
    const QList<CreatedShape>& CreatedShapes() const;

private:
    // A class name as written and the registered class it names.
    struct ClassMet {
        QString spelling;
        const TLClass* objectClass = nullptr;
    };

    // The existing object of one of the anchor's object properties that the class can fill in.
    QObject* existingObjectOfClass(const QMetaObject* objectClass) const;
    // The registered class of the name as written (empty when none); the names met before are
    // remembered with their spelling, so a drawing of many objects of a few classes searches the
    // registry a few times only.
    const ClassMet* findClass(QStringView className);
    void callLoaded(QObject* root);
    TLShape* findCreatedShape(const QString& name) const;
    void resolveReferences();

    mutable QList<CreatedShape> m_createdShapes;
    mutable bool m_sortPending = false;
    // The first shape created under each name, by the name's case-folded form; filled for the references.
    QHash<QString, QPointer<TLShape>> m_firstCreatedByName;
    QList<TLShape*> m_readLayers;
    QList<ClassMet> m_classesMet;
};
