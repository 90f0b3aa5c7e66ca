// A shape property whose enumeration is declared outside the framework reads and writes back through the
// drawing text like the framework's own: the reader finds the keys through the property's enumerator.

#include "model/elements/ElementEnumerations.h"

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Enumerations.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

// A test-only shape with one property of an element enumeration.
class TLRodBox : public TLShape {
    Q_OBJECT
    Q_PROPERTY(Elements::TRodPosition RodPosition READ GetRodPosition WRITE SetRodPosition)
public:
    using TLShape::TLShape;

    Elements::TRodPosition GetRodPosition() const { return m_rodPosition; }
    void SetRodPosition(Elements::TRodPosition value) { m_rodPosition = value; }

    // The inherited keys go first, so RodPosition follows Locked and Visible. The expected text
    // has the same order and is compared as a whole.
    void WriteCustomProperties(TLCadWriter& writer) override {
        TLShape::WriteCustomProperties(writer);
        writer.WritePropName(QStringLiteral("RodPosition"));
        writer.WriteIdent(EnumToStr(m_rodPosition));
    }

private:
    Elements::TRodPosition m_rodPosition = Elements::rpNone;
};

namespace {

// The same text serves as input and as expected output, so names, indentation and line ends must
// be exactly what the writer produces.
QString rodBoxText(const QString& rodPosition) {
    return QStringLiteral("object LRodBox1: TLRodBox\r\n"
                          "  Locked = False\r\n"
                          "  Visible = True\r\n"
                          "  RodPosition = %1\r\n"
                          "end\r\n")
        .arg(rodPosition);
}

class ElementPropertyText : public testing::Test {
protected:
    // The reader is given only the class name in the text, so the class has to be registered
    // before anything is read.
    void SetUp() override { TLClassList::RegisterClass<TLRodBox>(); }
    void TearDown() override { root->Free(); }

    // Null comes back unless root ends up with exactly one child of the class. A second read in
    // the same test therefore needs the children cleared first.
    TLRodBox* read(const QString& text) {
        root->GetReaderClass()(false)->ReadFromText(root, text);
        return root->ChildCount() == 1 ? qobject_cast<TLRodBox*>(root->GetChild(0)) : nullptr;
    }

    TLHelpShape* root = TLBase::Create<TLHelpShape>();
};

class ElementPropertyKeys : public ElementPropertyText, public testing::WithParamInterface<int> {};

TEST_P(ElementPropertyKeys, ReadsEveryKeyAndWritesItBack) {
    const QMetaEnum rodPositions = QMetaEnum::fromType<Elements::TRodPosition>();
    // The parameter is the position of the key in the enumeration, not its value. Both key() and
    // value() take that position, so the test holds for enumerations with gaps as well.
    const QString key = QString::fromLatin1(rodPositions.key(GetParam()));
    const QString text = rodBoxText(key);
    TLRodBox* box = read(text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRodPosition(), rodPositions.value(GetParam()));
    TLCadWriter writer;
    writer.WriteObject(box);
    EXPECT_EQ(writer.GetText(), text);
}

// The end of Range is exclusive, so 0 to keyCount() - 1 covers every key, including those added
// later.
INSTANTIATE_TEST_SUITE_P(RodPositions, ElementPropertyKeys,
                         testing::Range(0, QMetaEnum::fromType<Elements::TRodPosition>().keyCount()));

TEST_F(ElementPropertyText, KeysIgnoreCaseAndAnUnknownKeyLeavesTheValue) {
    EXPECT_EQ(read(rodBoxText(QStringLiteral("RPTOPBOTTOM")))->GetRodPosition(), Elements::rpTopBottom);
    root->ClearChildren();
    // An unknown key does not stop the reading: the box is still created and keeps the rpNone it
    // starts with.
    EXPECT_EQ(read(rodBoxText(QStringLiteral("rpMiddle")))->GetRodPosition(), Elements::rpNone);
}

} // namespace

#include "ElementPropertyText_test.moc"
