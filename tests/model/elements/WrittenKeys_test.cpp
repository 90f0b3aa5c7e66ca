// Each class of the movable, control and auxiliary elements writes its keys after those of its base, in
// the order the drawing text gives them.

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/Counter.h"
#include "model/elements/ReturnSpring.h"

#include "cad/drawingtext/CadWriter.h"
#include "tests/support/cad/FakeDraft.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Writes a newly created object of each listed class with TLCadWriter and compares the key names
// found in the text with the expected ones. A row of writtenClasses holds a factory, the class's
// own keys and the base whose keys come first; baseKeys supplies the base part and writtenKeys
// reads the actual names from the text. Whole lists are compared, so a missing, additional or
// moved key fails. A second test joins the texts of all the classes and looks for default values
// in them.
struct WrittenClass {
    const char* name;
    TLShape* (*create)(ILDraft* draft);
    QStringList ownKeys; // after the keys of the base named below
    enum Base { Element, Text, Rectangle } base;
};

void PrintTo(const WrittenClass& written, std::ostream* out) {
    *out << written.name;
}

// Gives the creation of each class the same plain signature, so that the table can hold it as a
// function pointer. The object has no owner, so the caller must take it over; both tests put it
// into a TLOwned.
template <class T> TLShape* create(ILDraft* draft) {
    return TLBase::Create<T>(nullptr, draft, QString());
}

const QStringList drawingShapeKeys = {QStringLiteral("Locked"),     QStringLiteral("Visible"),
                                      QStringLiteral("BrushColor"), QStringLiteral("BrushStyle"),
                                      QStringLiteral("PenColor"),   QStringLiteral("PenMode"),
                                      QStringLiteral("PenStyle"),   QStringLiteral("PenWidth")};
// Built from drawingShapeKeys at start-up, so it has to stand below that list: the globals of a
// file are initialised from top to bottom.
const QStringList elementKeys =
    drawingShapeKeys + QStringList{QStringLiteral("Identification"), QStringLiteral("ReferenceX"),
                                   QStringLiteral("ReferenceY"), QStringLiteral("Version")};
const QStringList textKeys =
    drawingShapeKeys + QStringList{QStringLiteral("FontName"),      QStringLiteral("TextHeight"),
                                   QStringLiteral("Text"),          QStringLiteral("TextColor"),
                                   QStringLiteral("TextDirection"), QStringLiteral("Framed")};

QStringList baseKeys(WrittenClass::Base base) {
    switch (base) {
    case WrittenClass::Element:
        return elementKeys;
    case WrittenClass::Text:
        return textKeys;
    case WrittenClass::Rectangle:
        // A rectangle adds no keys to the shared ones, so it leaves the switch for the common
        // return.
        break;
    }
    return drawingShapeKeys;
}

// The keys of the object's own lines (not those of its nodes), in writing order.
QStringList writtenKeys(TLShape* shape) {
    TLCadWriter writer;
    writer.WriteObject(shape);
    // Matches exactly two leading spaces: "  Anchor = akRight" gives "Anchor", while a line
    // indented further has a space where the pattern wants a word character.
    static const QRegularExpression ownLine(QStringLiteral("^  (\\w+) = "));
    QStringList keys;
    for (const QString& line : writer.GetText().split(QStringLiteral("\r\n"))) {
        if (const QRegularExpressionMatch match = ownLine.match(line); match.hasMatch())
            keys.append(match.captured(1));
    }
    return keys;
}

// An empty key list means that the class must write nothing beyond the keys of its base. The names
// also become test names, so they have to be unique and free of spaces.
const WrittenClass writtenClasses[] = {
    {"ManualControlElement",
     create<TLManualControlElement>,
     {QStringLiteral("MoveDirection"), QStringLiteral("ControlType"), QStringLiteral("ControlElementType")},
     WrittenClass::Element},
    {"SpringControlElement",
     create<TLSpringControlElement>,
     {QStringLiteral("MoveDirection"), QStringLiteral("ControlType"), QStringLiteral("ControlElementType"),
      QStringLiteral("Force")},
     WrittenClass::Element},
    {"ReturnSpring",
     create<TLReturnSpring>,
     {QStringLiteral("Anchor"), QStringLiteral("DoubleSpring"), QStringLiteral("Force"),
      QStringLiteral("ShowActivated"), QStringLiteral("SimulationStroke")},
     WrittenClass::Element},
    {"Count", create<TLCount>, {QStringLiteral("InitialValue")}, WrittenClass::Element},
    {"Weight", create<TLWeight>, {QStringLiteral("Weight")}, WrittenClass::Element},
    {"Display", create<TLDisplay>, {}, WrittenClass::Element},
    {"FixedFormatText", create<TLFixedFormatText>, {}, WrittenClass::Text},
    {"DisplayRect", create<TLDisplayRect>, {}, WrittenClass::Rectangle},
};

class WrittenKeys : public testing::TestWithParam<WrittenClass> {
protected:
    FakeDraft draft;
};

} // namespace

TEST_P(WrittenKeys, FollowTheKeysOfTheBase) {
    const TLOwned<TLShape> shape(GetParam().create(&draft));
    EXPECT_EQ(writtenKeys(shape.get()), baseKeys(GetParam().base) + GetParam().ownKeys);
}

INSTANTIATE_TEST_SUITE_P(Classes, WrittenKeys, testing::ValuesIn(writtenClasses),
                         [](const testing::TestParamInfo<WrittenClass>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST(WrittenValues, DefaultsOfTheOwnKeys) {
    FakeDraft draft;
    // All the texts are searched as one, so a hit does not tell which class wrote the line. The
    // two Force values belong to different classes: 50 is the default of the return spring, 1
    // comes from the spring control element.
    const QString text = [&] {
        QString all;
        for (const WrittenClass& written : writtenClasses) {
            const TLOwned<TLShape> shape(written.create(&draft));
            TLCadWriter writer;
            writer.WriteObject(shape.get());
            all += writer.GetText();
        }
        return all;
    }();
    // The line end after some numbers stops a match on a longer one: "Force = 1" alone would also
    // be found in "Force = 10". The stroke of 10000000 is the default 10 mm.
    for (const char* line : {"MoveDirection = mdRight", "MoveDirection = mdLeft", "ControlType = ctManual",
                             "ControlElementType = ceFluid", "Force = 1\r\n", "Anchor = akRight",
                             "DoubleSpring = False", "Force = 50\r\n", "ShowActivated = False",
                             "SimulationStroke = 10000000", "InitialValue = 10\r\n", "Weight = 1\r\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}
