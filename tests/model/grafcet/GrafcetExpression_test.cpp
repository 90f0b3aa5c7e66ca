// GRAFCET conditions and assignments, alone: texts with their values over cycles of 10 ms, the timed
// variables, the tokens, and every parse and compile error as its whole German text.

#include "model/grafcet/GrafcetExpression.h"
#include "model/grafcet/GrafcetVariables.h"

#include <QMap>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Tests the expression classes without any chart, mostly as tables of named cases that run through
// one test body per topic. For conditions, compiled() sets the text and the variable list and
// compiles; the tests then write variables and call Evaluate with a time they choose themselves.
// Assignments follow the same path with Parse and Execute. The tables cover values, delays,
// errors, nesting limits, normalising and tokens, and separate tests look at the tree and at the
// binding of names. An expression has to be compiled before its value means anything.
constexpr int CycleMs = 10;

// Base of the table rows. The name becomes part of the test name, so it may hold only letters,
// digits and underscores and must be unique within its table.
struct NamedCase {
    const char* name;
};

// The framework finds this overload when it reports a row and prints the name. Without it, a
// failing row would appear as a dump of its bytes.
template <class Case>
requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

// A list of internal variables that a test sets by name.
class VariableTable {
public:
    void Set(const QString& name, int value) { m_list.FindOrAdd(name)->SetIntValue(value); }
    // Reading an unknown name adds it to the list, so a test that counts variables must do so
    // before calling this.
    int Get(const QString& name) { return m_list.FindOrAdd(name)->GetIntValue(); }
    TLGrafcetVariableList* List() { return &m_list; }

private:
    TLGrafcetVariableList m_list;
};

// The list is passed as a plain pointer and is used again when the expression is evaluated. It
// must live longer than the result, which is why the tests declare their table first. With null,
// names stay unbound.
TExpression compiled(const QString& text, TLGrafcetVariableList* variables) {
    TExpression expression;
    expression.SetText(text);
    expression.SetVariableList(variables);
    expression.Compile();
    return expression;
}

// --- Values over cycles ---

struct Cycle {
    // A name that is not listed keeps its value from the cycle before.
    QMap<QString, int> set; // variables written before the cycle's evaluation
    bool expected;
};

struct ValueCase : NamedCase {
    QString text;
    std::vector<Cycle> cycles;
};

class ExpressionValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ExpressionValueTest, EvaluatesCycleByCycle) {
    const ValueCase& c = GetParam();
    VariableTable variables;
    // One expression serves all cycles of a row. Compiling it again inside the loop would clear
    // the memory that edges depend on.
    TExpression expression = compiled(c.text, variables.List());
    for (size_t cycle = 0; cycle < c.cycles.size(); ++cycle) {
        for (auto it = c.cycles[cycle].set.cbegin(); it != c.cycles[cycle].set.cend(); ++it)
            variables.Set(it.key(), it.value());
        // The cycle number gives the time: the third row is evaluated at 20 ms.
        EXPECT_EQ(expression.Evaluate(int(cycle) * CycleMs), c.cycles[cycle].expected) << "cycle " << cycle;
    }
}

const QString Up = QStringLiteral("\u2191");
const QString Down = QStringLiteral("\u2193");
// A combining character: it follows the character it covers, so an overlined A is the text "A" and
// then this mark.
const QString Bar = QStringLiteral("\u0305");

// In "A+B*C" the second row sets C alone; B is still 1, so 0+1*1 is true. Names ignore case, as X9
// set through "x9" shows. A rising edge may occur on the first evaluation, a falling one may not,
// because there is no earlier 1 to fall from. In a comparison a compound side counts as 0: with Y
// = 5, "[X = Y+1]" holds while X is 0 and not when X is 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionValueTest,
    testing::Values(
        ValueCase{{"One"}, "1", {{{}, true}}}, ValueCase{{"Zero"}, "0", {{{}, false}}},
        ValueCase{{"IntegerTen"}, "10", {{{}, true}}},
        ValueCase{{"UnderlinedOne"}, QStringLiteral("1\u0332"), {{{}, true}}},
        ValueCase{{"OneAIsAVariable"}, "1A", {{{}, false}, {{{"1A", 1}}, true}}},
        ValueCase{{"UnknownNameIsFalse"}, "X9", {{{}, false}, {{{"x9", 1}}, true}}},
        ValueCase{{"AndBindsTighterThanOr"},
                  "A+B*C",
                  {{{{"A", 0}, {"B", 1}, {"C", 0}}, false},
                   {{{"C", 1}}, true},
                   {{{"A", 1}, {"B", 0}, {"C", 0}}, true}}},
        ValueCase{{"AndFirstThenOr"},
                  "A*B+C",
                  {{{{"A", 1}, {"B", 0}, {"C", 1}}, true}, {{{"C", 0}}, false}, {{{"B", 1}}, true}}},
        ValueCase{{"BracketsGroup"}, "(A+B)*C", {{{{"A", 1}}, false}, {{{"C", 1}}, true}}},
        ValueCase{{"DotIsAnd"},
                  QStringLiteral("A*B\u00B7C"),
                  {{{{"A", 1}, {"B", 1}, {"C", 1}}, true}, {{{"C", 0}}, false}}},
        ValueCase{{"NotBindsTighterThanAnd"},
                  "!A*B",
                  {{{{"A", 0}, {"B", 0}}, false}, {{{"B", 1}}, true}, {{{"A", 1}}, false}}},
        ValueCase{{"NotOfAGroup"}, "!(A*B)", {{{}, true}, {{{"A", 1}, {"B", 1}}, false}}},
        ValueCase{{"NotOfANot"}, "!(!A)", {{{}, false}, {{{"A", 1}}, true}}},
        ValueCase{{"SpacesBetweenTokens"}, "  A  +  B ", {{{}, false}, {{{"B", 1}}, true}}},
        ValueCase{{"OverlinedOperand"}, "A" + Bar, {{{}, true}, {{{"A", 1}}, false}}},
        ValueCase{{"OverlinedGroup"},
                  "A" + Bar + "+" + Bar + "B" + Bar,
                  {{{}, true}, {{{"B", 1}}, false}, {{{"A", 1}, {"B", 0}}, false}}},
        ValueCase{{"TwoOverlinedOperands"},
                  "A" + Bar + QStringLiteral("\u00B7") + "B" + Bar,
                  {{{}, true}, {{{"B", 1}}, false}}},
        ValueCase{{"RisingEdge"},
                  Up + "X",
                  {{{{"X", 1}}, true}, {{}, false}, {{{"X", 0}}, false}, {{{"X", 1}}, true}}},
        ValueCase{{"FallingEdge"},
                  Down + "X",
                  {{{{"X", 1}}, false}, {{{"X", 0}}, true}, {{}, false}, {{{"X", 1}}, false}}},
        ValueCase{{"FallingEdgeNeverOnTheFirstEvaluation"}, Down + "X", {{{{"X", 0}}, false}}},
        ValueCase{
            {"RisingEdgeOfANegation"}, Up + "(!A)", {{{{"A", 1}}, false}, {{{"A", 0}}, true}, {{}, false}}},
        // Both operands are evaluated every cycle, so the edge memory on the right follows B even while
        // the left side decides alone.
        ValueCase{
            {"AndEvaluatesBothSides"},
            "A*" + Up + "B",
            {{{{"A", 0}, {"B", 1}}, false}, {{{"A", 1}}, false}, {{{"B", 0}}, false}, {{{"B", 1}}, true}}},
        ValueCase{
            {"OrEvaluatesBothSides"}, "A+" + Up + "B", {{{{"A", 1}, {"B", 1}}, true}, {{{"A", 0}}, false}}},
        ValueCase{{"ComparesIntegers"}, "[X = 3]", {{{}, false}, {{{"X", 3}}, true}, {{{"X", 4}}, false}}},
        ValueCase{{"ComparisonInACondition"}, "[X=3]*A", {{{{"X", 3}}, false}, {{{"A", 1}}, true}}},
        ValueCase{{"ACompoundSideIsZero"},
                  "[X = Y+1]",
                  {{{{"Y", 5}}, true}, {{{"X", 6}}, false}, {{{"X", 0}}, true}}},
        ValueCase{{"ACompoundSideIsNeverEvaluated"}, "[X = A+]", {{{}, true}, {{{"X", 1}}, false}}},
        ValueCase{{"ComparesNegativeNumbers"}, "[X = Y]", {{{{"X", -7}, {"Y", -7}}, true}}},
        ValueCase{{"EmptyBracketsAreFalse"}, "()", {{{}, false}}}),
    CaseName());

// --- Timed variables (the variable X changes at the given times; evaluated every 10 ms) ---

struct TimedCase : NamedCase {
    QString text;
    std::vector<std::pair<int, int>> changes; // time in ms, new value of X
    // Times in rising order and in multiples of 10 ms; another time would never be reached by the
    // loop and so never compared.
    std::vector<std::pair<int, bool>> expected;
};

class TimedVariableTest : public testing::TestWithParam<TimedCase> {};

TEST_P(TimedVariableTest, FollowsTheVariableWithItsDelays) {
    const TimedCase& c = GetParam();
    VariableTable variables;
    TExpression expression = compiled(c.text, variables.List());
    // The last expected time ends the loop, so the list must not be empty.
    const int end = c.expected.back().first;
    for (int time = 0; time <= end; time += CycleMs) {
        // Changes are written before the evaluation at the same time, so a change at 1000 is
        // already seen by the evaluation at 1000.
        for (const auto& [at, value] : c.changes) {
            if (at == time)
                variables.Set("X", value);
        }
        // Evaluated in every cycle, also where nothing is expected, because a delay can begin only
        // when an evaluation sees the variable change.
        const bool value = expression.Evaluate(time);
        for (const auto& [at, expectedValue] : c.expected) {
            if (at == time) {
                EXPECT_EQ(value, expectedValue) << "at " << time << " ms";
            }
        }
    }
}

// "2s/X" rises at 1000 and becomes true at 3000, the delay's last moment included; it drops
// together with X at 4000. "X/500ms" falls at 1000, still holds at 1500 and ends at 1510. In the
// short pulse the rise at 100 would take effect at 1100, but the fall at 600 starts the hold
// first, which gives true from 600 to 1100. 2147483600 is the greatest multiple of 100 that fits a
// 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimedVariableTest,
    testing::Values(
        TimedCase{{"RiseDelay"},
                  "2s/X",
                  {{1000, 1}, {4000, 0}},
                  {{990, false}, {1000, false}, {2990, false}, {3000, true}, {3990, true}, {4000, false}}},
        TimedCase{{"RiseDelayInMilliseconds"}, "300ms/X", {{0, 1}}, {{290, false}, {300, true}}},
        TimedCase{{"FallHold"},
                  "X/500ms",
                  {{0, 1}, {1000, 0}},
                  {{0, true}, {1000, true}, {1500, true}, {1510, false}}},
        TimedCase{{"FallHoldWithoutAnyRise"}, "X/500ms", {}, {{0, false}, {600, false}}},
        // The hold follows every fall, also one before the rise delay ran out.
        TimedCase{{"BothAfterAShortPulse"},
                  "1s/X/500ms",
                  {{100, 1}, {600, 0}},
                  {{100, false}, {590, false}, {600, true}, {1100, true}, {1110, false}}},
        TimedCase{{"BothAfterALongPulse"},
                  "1S/X/500MS",
                  {{0, 1}, {2000, 0}},
                  {{990, false}, {1000, true}, {2000, true}, {2500, true}, {2510, false}}},
        TimedCase{{"TheLargestTime"}, "2147483600ms/X", {{0, 1}}, {{1000, false}}}),
    CaseName());

// --- Errors ---

enum class ErrorClass { Parse, Compile };

struct ErrorCase : NamedCase {
    QString text;
    ErrorClass errorClass;
    QString message;
};

// Catches the common base and then asks for both derived classes, so an error of the wrong kind
// fails even when its text is right. The comparison as std::string makes the report of a
// difference readable.
void expectError(const ErrorCase& c, const std::function<void()>& run) {
    try {
        run();
        ADD_FAILURE() << "no error";
    } catch (const EExpressionError& error) {
        const bool parse = dynamic_cast<const EParseError*>(&error) != nullptr;
        const bool compile = dynamic_cast<const ECompileError*>(&error) != nullptr;
        EXPECT_EQ(parse, c.errorClass == ErrorClass::Parse) << typeid(error).name();
        EXPECT_EQ(compile, c.errorClass == ErrorClass::Compile) << typeid(error).name();
        EXPECT_EQ(error.message().toStdString(), c.message.toStdString());
    }
}

class ExpressionErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionErrorTest, RefusesWithTheWholeMessage) {
    const ErrorCase& c = GetParam();
    // The same table runs without a variable list here and with one in the next test. Class and
    // message of an error must not depend on whether names can be bound.
    expectError(c, [&c] { compiled(c.text, nullptr); });
}

TEST_P(ExpressionErrorTest, RefusesAlsoAgainstAVariableList) {
    const ErrorCase& c = GetParam();
    VariableTable variables;
    expectError(c, [&] { compiled(c.text, variables.List()); });
}

// These helpers put the offending text into the German sentence. The whole condition is quoted for
// faults of the expression, just the timed name for faults of a variable.
QString invalid(const QString& text) {
    return QStringLiteral("Ausdruck \"%1\" ist ungültig.").arg(text);
}
QString expressionFault(const QString& text) {
    return QStringLiteral("Fehler im Ausdruck \"%1\"").arg(text);
}
QString variableFault(const QString& text) {
    return QStringLiteral("Fehler in Variable \"%1\"").arg(text);
}
// The rule is part of the message: a delay must be at least 100 ms and divisible by 100, so 150ms,
// 50ms and 0s are all refused with it.
QString timeFault(const QString& text) {
    return QStringLiteral("Fehler in Variable \"%1\". Zeiten müssen Vielfache von 100 ms sein").arg(text);
}
// This sentence belongs to errors found while the tree is built, hence the class Compile; the time
// cases below fail earlier, while the text is cut into tokens.
ErrorCase invalidCase(const char* name, const QString& text) {
    return {{name}, text, ErrorClass::Compile, invalid(text)};
}
ErrorCase timeCase(const char* name, const QString& text) {
    return {{name}, text, ErrorClass::Parse, timeFault(text)};
}

// The quoted text has its outer blanks removed: " A$B " is reported as "A$B". The character beyond
// the basic plane takes two UTF-16 units and must appear whole in the message, not as half a pair.
// The underline is accepted when "1" is the entire condition and refused as soon as more follows.
// 3000000s is 3,000,000,000 ms and exceeds the greatest 32-bit integer, 2,147,483,647, so it is a
// time error and not a wrapped, apparently valid number.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionErrorTest,
    testing::Values(
        ErrorCase{{"Empty"}, "", ErrorClass::Parse, "Ausdruck ist leer"},
        ErrorCase{{"Blanks"}, " \t  ", ErrorClass::Parse, "Ausdruck ist leer"},
        ErrorCase{{"InvalidCharacter"},
                  " A$B ",
                  ErrorClass::Parse,
                  QStringLiteral("Ungültiges Zeichen \"$\" im Ausdruck \"A$B\".")},
        ErrorCase{{"Umlaut"},
                  QStringLiteral("Ä"),
                  ErrorClass::Parse,
                  QStringLiteral("Ungültiges Zeichen \"Ä\" im Ausdruck \"Ä\".")},
        ErrorCase{{"CharacterBeyondTheBasicPlane"},
                  QStringLiteral("A\U0001F600"),
                  ErrorClass::Parse,
                  QStringLiteral("Ungültiges Zeichen \"\U0001F600\" im Ausdruck \"A\U0001F600\".")},
        ErrorCase{{"UnderlineElsewhere"},
                  QStringLiteral("1\u0332+A"),
                  ErrorClass::Parse,
                  QStringLiteral("Ungültiges Zeichen \"\u0332\" im Ausdruck \"1\u0332+A\".")},
        ErrorCase{{"UnaryAfterOperand"}, "A!", ErrorClass::Parse, expressionFault("A!")},
        ErrorCase{{"EdgeAfterOperand"}, "A" + Up + "B", ErrorClass::Parse, expressionFault("A" + Up + "B")},
        ErrorCase{{"ClosingWithoutOpening"},
                  "A)",
                  ErrorClass::Compile,
                  QStringLiteral("Klammerfehler im Ausdruck \"A)\".")},
        ErrorCase{{"ClosingBeforeOpening"},
                  ")A+B(",
                  ErrorClass::Compile,
                  QStringLiteral("Klammerfehler im Ausdruck \")A+B(\".")},
        invalidCase("NoOperator", "A B"), invalidCase("NeverClosed", "(A+B"),
        invalidCase("EqualsWithoutSquareBrackets", "X = 3"),
        invalidCase("SquareBracketsWithoutEquals", "[X + 3]"),
        invalidCase("RoundBracketsAroundEquals", "(X = 3)"),
        // Operators without their operands compile no longer: evaluation could never succeed.
        invalidCase("NotNot", "!!A"), invalidCase("OrWithoutRight", "A+"), invalidCase("OrWithoutLeft", "+A"),
        invalidCase("EdgeOfNot", Up + "!A"), invalidCase("EmptyCondition", "*"),
        invalidCase("EqualsWithoutLeft", "[=A]"), invalidCase("EqualsWithoutRight", "[A=]"),
        invalidCase("NotWithoutOperand", "A*!"),
        ErrorCase{{"NotAName"}, "2/X", ErrorClass::Parse, variableFault("2/X")},
        ErrorCase{{"SlashFirst"}, "/X", ErrorClass::Parse, variableFault("/X")},
        ErrorCase{{"ThreePartsWithoutTimes"}, "A/B/C", ErrorClass::Parse, variableFault("A/B/C")},
        ErrorCase{{"TimeWithTrailingLetters"}, "2sec/X", ErrorClass::Parse, variableFault("2sec/X")},
        timeCase("TimeNotAMultipleOf100", "150ms/X"), timeCase("ZeroTime", "0s/X"),
        timeCase("HoldBelow100", "1s/X/50ms"), timeCase("ZeroHold", "1s/X/0ms"),
        timeCase("HoldInCapitals", "X/50MS"),
        // Times are computed in 64 bits: one that does not fit an Integer is a time that breaks the rule.
        timeCase("SecondsBeyondAnInteger", "99999999999s/X"), timeCase("ThreeMillionSeconds", "3000000s/X"),
        timeCase("MillisecondsBeyondAnInteger", "2147483700ms/X"),
        timeCase("MoreDigitsThan64Bits", "99999999999999999999999999ms/X")),
    CaseName());

// --- Nesting limits ---

QString repeated(const QString& part, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

TEST(ExpressionDepthTest, BracketsUpToTheLimitWork) {
    const int limit = TExpParser::MaxDepth;
    // The limit may be raised, but it must not drop below 256 levels.
    ASSERT_GE(limit, 256);
    VariableTable variables;
    TExpression expression = compiled(repeated("(", limit) + "A" + repeated(")", limit), variables.List());
    // Set after compiling: the expression is bound to the variable itself and not to the value it
    // had then.
    variables.Set("A", 1);
    EXPECT_TRUE(expression.Evaluate(0));
}

TEST(ExpressionDepthTest, OperatorsUpToTheLimitWork) {
    VariableTable variables;
    // Operators group from the left, so each further "+A" adds a level to the tree. A long flat
    // chain therefore uses up the limit just as nested brackets do.
    TExpression expression = compiled("A" + repeated("+A", TExpParser::MaxDepth), variables.List());
    variables.Set("A", 1);
    EXPECT_TRUE(expression.Evaluate(0));
}

struct DepthCase : NamedCase {
    QString text;
};

class ExpressionTooDeepTest : public testing::TestWithParam<DepthCase> {};

TEST_P(ExpressionTooDeepTest, IsInvalid) {
    // Taken by reference because some of these texts have more than 200,000 characters. The
    // expected message quotes such a text in full.
    const QString& text = GetParam().text;
    expectError({{"deep"}, text, ErrorClass::Compile, invalid(text)}, [&text] { compiled(text, nullptr); });
}

// The smallest count that must fail, the direct neighbour of the two tests above. It has to be
// defined before the table that uses it, since both are initialised in the order of this source.
const int OverLimit = TExpParser::MaxDepth + 1;

// The rows just over the limit fix where it lies. Those with a hundred thousand levels show that
// depth is stopped while the tree is being built; unlimited recursion at that depth could exhaust
// the stack instead of giving an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionTooDeepTest,
    testing::Values(
        DepthCase{{"BracketsOverTheLimit"}, repeated("(", OverLimit) + "A" + repeated(")", OverLimit)},
        DepthCase{{"SquareBracketsOverTheLimit"},
                  repeated("[", OverLimit) + "A=B" + repeated("]", OverLimit)},
        DepthCase{{"OperatorsOverTheLimit"}, "A" + repeated("+A", OverLimit)},
        DepthCase{{"AHundredThousandBrackets"}, repeated("(", 100000) + "A" + repeated(")", 100000)},
        DepthCase{{"AHundredThousandOperators"}, "A" + repeated("*A", 100000)},
        DepthCase{{"AHundredThousandNegations"}, repeated("!", 100000) + "A"},
        DepthCase{{"UnclosedBracketsOverTheLimit"}, repeated("(", 100000) + "A"}),
    CaseName());

// --- Normalising ---

struct NormaliseCase : NamedCase {
    QString text;
    QString normalised;
};

class ExpressionNormaliseTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(ExpressionNormaliseTest, TurnsOverlinesIntoNegations) {
    TExpression expression;
    expression.SetText(GetParam().text);
    // The text is normalised by SetText already, so it can be read back without compiling.
    EXPECT_EQ(expression.GetText().toStdString(), GetParam().normalised.toStdString());
}

// A run of overlined characters becomes one negated group. In the "OneGroup" row the plus sign is
// overlined too, so the run covers all three characters and gives "!(A+B)". In "TwoOperands" the
// star is not, which splits the run into "!(A)*!(B)". The brackets are needed even so: "!A+B"
// would negate A alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionNormaliseTest,
    testing::Values(NormaliseCase{{"Plain"}, "A+B", "A+B"},
                    NormaliseCase{{"UnderlinedOne"}, QStringLiteral("1\u0332"), "1"},
                    NormaliseCase{{"OneOperand"}, "A" + Bar, "!(A)"},
                    NormaliseCase{{"OneGroup"}, "A" + Bar + "+" + Bar + "B" + Bar, "!(A+B)"},
                    NormaliseCase{{"TwoOperands"}, "A" + Bar + "*B" + Bar, "!(A)*!(B)"},
                    NormaliseCase{{"RunAtTheStart"}, "X" + Bar + "1" + Bar + "+C", "!(X1)+C"}),
    CaseName());

// --- Tokens ---

struct TokenCase : NamedCase {
    QString text;
    // The kinds are compared as numbers, so a change in the numbering of the token kinds in the
    // model also shows up here.
    std::vector<std::pair<int, QString>> tokens; // kind code, text
};

class ExpressionTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(ExpressionTokenTest, CutsTheTextIntoKinds) {
    // The parser writes into this list by reference, so the list is declared first and outlives
    // it.
    TExpTokenList tokens;
    TExpParser parser(tokens, nullptr);
    parser.SetText(GetParam().text);
    // The body is empty on purpose: each call appends its token to the list, and the loop just
    // drives the parser to the end, where it returns null.
    for (TExpToken* token = parser.FirstToken(); token; token = parser.NextToken()) {
    }
    std::vector<std::pair<int, QString>> actual;
    for (const auto& token : tokens)
        actual.emplace_back(static_cast<int>(token->GetKind()), token->GetText());
    EXPECT_EQ(actual, GetParam().tokens);
}

// A single "1" has a kind of its own, 7, whereas "10" and "11" are integers of kind 6 and "1A" is
// a name of kind 5. Delays do not show in the text of a token: "2s/X" and "X/300ms" both give "X".
// Blanks separate tokens without becoming any.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionTokenTest,
    testing::Values(TokenCase{{"EveryKind"},
                              Up + "(A1+1)" + QStringLiteral("\u00B7") + "[X=10]",
                              {{3, Up},
                               {1, "("},
                               {5, "A1"},
                               {3, "+"},
                               {7, "1"},
                               {1, ")"},
                               {3, QStringLiteral("\u00B7")},
                               {2, "["},
                               {5, "X"},
                               {3, "="},
                               {6, "10"},
                               {2, "]"}}},
                    TokenCase{{"TimedNamesArePlain"},
                              "2s/X*X/300ms+1s/Y/1s",
                              {{5, "X"}, {3, "*"}, {5, "X"}, {3, "+"}, {5, "Y"}}},
                    TokenCase{{"OneStartsAName"}, "1A 11", {{5, "1A"}, {6, "11"}}},
                    TokenCase{{"UnaryAfterAnOperator"}, "A*!B", {{5, "A"}, {3, "*"}, {3, "!"}, {5, "B"}}}),
    CaseName());

TEST(ExpressionTokenTest, TimedVariablesKeepTheirDelaysInMilliseconds) {
    TExpTokenList tokens;
    TExpParser parser(tokens, nullptr);
    parser.SetText("2s/X/300ms");
    const TExpToken* token = parser.FirstToken();
    ASSERT_NE(token, nullptr);
    // Both delays are converted to milliseconds, so 2s becomes 2000, and they are kept on the
    // token next to the plain name. Without a list the token has no variable.
    EXPECT_EQ(token->GetRiseDelay(), 2000);
    EXPECT_EQ(token->GetFallDelay(), 300);
    EXPECT_EQ(token->GetVariable(), nullptr);
}

// --- Tree shape ---

TEST(ExpressionTreeTest, BinaryOperatorsGroupFromTheLeft) {
    const TExpression expression = compiled("A+B+C", nullptr);
    // The nodes belong to the tree of the expression, so the pointers are valid only while the
    // expression exists and is not compiled again.
    const TExpNode* root = expression.GetRoot();
    ASSERT_EQ(root->ChildCount(), 2);
    // The right child of the root is the last operand: the tree is (A+B)+C. The root has depth 0,
    // the inner plus 1 and B therefore 2.
    EXPECT_EQ(root->GetChild(1)->GetToken()->GetText(), "C");
    const TExpNode* left = root->GetChild(0);
    ASSERT_EQ(left->ChildCount(), 2);
    EXPECT_EQ(left->GetToken()->GetText(), "+");
    EXPECT_EQ(left->GetChild(0)->GetToken()->GetText(), "A");
    EXPECT_EQ(left->GetChild(1)->GetDepth(), 2);
}

TEST(ExpressionTreeTest, AndsGroupFromTheLeftAcrossBothSigns) {
    const TExpression expression = compiled(QStringLiteral("A*B\u00B7C"), nullptr);
    const TExpNode* root = expression.GetRoot();
    // The two AND signs count as the same operator but keep their own text. Here the first sign is
    // the root, A is its left child and the second sign its right one, so the tree reads A*(B·C).
    // The value is the same for either grouping.
    EXPECT_EQ(root->GetToken()->GetText(), "*");
    EXPECT_EQ(root->GetChild(0)->GetToken()->GetText(), "A");
    EXPECT_EQ(root->GetChild(1)->GetToken()->GetText(), QStringLiteral("\u00B7"));
}

// --- Timed variable query ---

struct TimedQueryCase : NamedCase {
    QString text;
    bool single;
    QString variableName;
    bool hasDelay;
    bool hasHold;
};

class ExpressionTimedQueryTest : public testing::TestWithParam<TimedQueryCase> {};

TEST_P(ExpressionTimedQueryTest, TellsWhetherTheWholeConditionIsOneVariable) {
    const TimedQueryCase& c = GetParam();
    const TExpression expression = compiled(c.text, nullptr);
    // The outputs start with values that no row expects together. A row that is not a single
    // variable thus proves that the call clears them instead of leaving them untouched.
    QString name = "old";
    bool hasDelay = true;
    bool hasHold = true;
    EXPECT_EQ(expression.GetTimedVariable(name, hasDelay, hasHold), c.single);
    EXPECT_EQ(name, c.variableName);
    EXPECT_EQ(hasDelay, c.hasDelay);
    EXPECT_EQ(hasHold, c.hasHold);
}

// Brackets leave no trace: "(X)" counts as the single variable X. A negation, a constant or a
// compound gives false, an empty name and both flags cleared.
INSTANTIATE_TEST_SUITE_P(Texts, ExpressionTimedQueryTest,
                         testing::Values(TimedQueryCase{{"Plain"}, "X", true, "X", false, false},
                                         TimedQueryCase{{"Delayed"}, "2s/X", true, "X", true, false},
                                         TimedQueryCase{{"Held"}, "X/500ms", true, "X", false, true},
                                         TimedQueryCase{{"Both"}, "1s/Y/1s", true, "Y", true, true},
                                         TimedQueryCase{{"InBrackets"}, "(X)", true, "X", false, false},
                                         TimedQueryCase{{"Compound"}, "X+Y", false, "", false, false},
                                         TimedQueryCase{{"Negated"}, "!X", false, "", false, false},
                                         TimedQueryCase{{"Constant"}, "1", false, "", false, false}),
                         CaseName());

// --- Binding and compiling again ---

TEST(ExpressionBindingTest, NamesNoShapeProvidesBecomeSharedInternalVariables) {
    VariableTable variables;
    TExpression first = compiled("X9*A", variables.List());
    TExpression second = compiled("x9", variables.List());
    TAssignment assignment;
    assignment.SetText("X9 := 1");
    assignment.SetVariableList(variables.List());
    assignment.Parse();
    // Three texts name two variables: "X9" and "x9" are one entry, and A is the other. The
    // assignment writes the same entry that the condition reads.
    EXPECT_EQ(variables.List()->GetCount(), 2);
    EXPECT_FALSE(second.Evaluate(0));
    assignment.Execute();
    EXPECT_TRUE(second.Evaluate(10));
    variables.Set("a", 1);
    // The first condition needs both factors: X9 is 1 since the assignment ran, and A has just
    // been set through its lower-case name.
    EXPECT_TRUE(first.Evaluate(10));
}

TEST(ExpressionBindingTest, WithoutAListNothingIsBoundAndEverythingIsFalse) {
    TExpression expression = compiled("X+Y", nullptr);
    // Names without a list read as false; evaluating them must not fail on the missing variable.
    EXPECT_FALSE(expression.Evaluate(0));
}

TEST(ExpressionBindingTest, AParseErrorKeepsThePreviousTree) {
    VariableTable variables;
    TExpression expression = compiled("A", variables.List());
    // "A!" is refused while it is cut into tokens, before the old tree is replaced. The expression
    // therefore still evaluates "A", although its text has changed.
    expression.SetText("A!");
    EXPECT_THROW(expression.Compile(), EParseError);
    variables.Set("A", 1);
    EXPECT_TRUE(expression.Evaluate(0));
}

TEST(ExpressionBindingTest, CompilingAgainForgetsEdgeMemories) {
    VariableTable variables;
    variables.Set("X", 1);
    TExpression expression = compiled(Up + "X", variables.List());
    EXPECT_TRUE(expression.Evaluate(0));
    EXPECT_FALSE(expression.Evaluate(10));
    expression.Compile();
    // X has been 1 all along, so the second evaluation sees no edge. Compiling creates a fresh
    // memory, and the next evaluation counts as the first again, where a 1 is a rise.
    EXPECT_TRUE(expression.Evaluate(20));
}

TEST(ExpressionBindingTest, NothingCompiledIsFalse) {
    TExpression expression;
    // There is no tree yet, and Evaluate has to answer false instead of following a null root.
    EXPECT_FALSE(expression.Evaluate(0));
}

// --- Assignments ---

struct AssignmentCase : NamedCase {
    QString text;
    int before;
    int after;
};

class AssignmentTest : public testing::TestWithParam<AssignmentCase> {};

TEST_P(AssignmentTest, WritesTheNewValue) {
    const AssignmentCase& c = GetParam();
    VariableTable variables;
    // The target gets its old value before Execute, since "Z := Z + 2" reads it: 3 becomes 5,
    // whereas the constant 5 replaces the 9.
    variables.Set("Z", c.before);
    TAssignment assignment;
    assignment.SetText(c.text);
    assignment.SetVariableList(variables.List());
    assignment.Parse();
    assignment.Execute();
    EXPECT_EQ(variables.Get("Z"), c.after);
}

// Sums and differences wrap around in 32 bits: the greatest integer plus 1 gives the smallest.
// Plain signed arithmetic would be undefined there. The last row subtracts the smallest integer
// from 0; the result 2147483648 does not fit and wraps back to the smallest. A negative operand is
// allowed after the sign, so 1 - -3 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, AssignmentTest,
    testing::Values(AssignmentCase{{"Constant"}, "Z := 5", 9, 5}, AssignmentCase{{"Add"}, "Z := Z + 2", 3, 5},
                    AssignmentCase{{"Subtract"}, "Z := Z - 5", 5, 0},
                    AssignmentCase{{"WithoutBlanks"}, " Z:=Z+2 ", 1, 3},
                    AssignmentCase{{"LowerCaseTarget"}, "z := z - 1", 1, 0},
                    AssignmentCase{{"NegativeOperand"}, "Z := Z - -3", 1, 4},
                    AssignmentCase{{"AddWrapsAround"}, "Z := Z + 1", INT_MAX, INT_MIN},
                    AssignmentCase{{"SubtractWrapsAround"}, "Z := Z - 1", INT_MIN, INT_MAX},
                    AssignmentCase{{"SubtractTheSmallest"}, "Z := Z - -2147483648", 0, INT_MIN}),
    CaseName());

class AssignmentErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(AssignmentErrorTest, RefusesWithTheWholeMessage) {
    const ErrorCase& c = GetParam();
    TAssignment assignment;
    assignment.SetText(c.text);
    expectError(c, [&assignment] { assignment.Parse(); });
    EXPECT_EQ(assignment.GetVariable(), nullptr);
}

// For texts that do not have the form of an assignment; the message quotes the whole text. A bad
// target name is reported as a variable fault instead.
ErrorCase formCase(const char* name, const QString& text) {
    return {{name}, text, ErrorClass::Parse, expressionFault(text)};
}

// Two forms are accepted: a name and an integer without sign, or a name and the same name plus or
// minus an integer. "Z := -5" is therefore refused, although a negative operand is fine in the
// longer form. The repeated name must match in its case as well: "Z := z + 2" fails, even though
// variable names otherwise ignore case.
INSTANTIATE_TEST_SUITE_P(
    Texts, AssignmentErrorTest,
    testing::Values(formCase("OtherVariable", "Z := Y + 2"), formCase("NegativeConstant", "Z := -5"),
                    formCase("NoNumber", "Z := abc"), formCase("NoAssignment", "Z = 5"),
                    formCase("NoTarget", " := 5"), formCase("NoValue", "Z := "),
                    formCase("TargetInOtherCase", "Z := z + 2"), formCase("NoOperand", "Z := Z +"),
                    formCase("TooLarge", "Z := 99999999999"),
                    ErrorCase{{"TargetNotAName"}, "Z 1 := 5", ErrorClass::Parse, variableFault("Z 1")},
                    ErrorCase{{"TargetTimed"}, "2s/Z := 5", ErrorClass::Parse, variableFault("2s/Z")}),
    CaseName());

TEST(AssignmentTest, WithoutAListItParsesAndWritesNothing) {
    TAssignment assignment;
    assignment.SetText("Z := Z + 4");
    assignment.Parse();
    // Parsing alone yields the operation and the operand; the list is needed just to find the
    // target.
    EXPECT_TRUE(assignment.IsAdding());
    EXPECT_FALSE(assignment.IsSubtracting());
    EXPECT_EQ(assignment.GetOperand(), 4);
    EXPECT_EQ(assignment.GetVariable(), nullptr);
    // With no variable bound, Execute must return without writing.
    assignment.Execute();
}

TEST(AssignmentTest, ATargetNoShapeProvidesIsAddedOnce) {
    VariableTable variables;
    TAssignment assignment;
    assignment.SetText("Q := Q + 1");
    assignment.SetVariableList(variables.List());
    assignment.Parse();
    // Parsing a second time finds the entry that the first call added, so the count stays at 1.
    // The two executions then raise Q from 0 to 2, read back through its lower-case name.
    assignment.Parse();
    EXPECT_EQ(variables.List()->GetCount(), 1);
    assignment.Execute();
    assignment.Execute();
    EXPECT_EQ(variables.Get("q"), 2);
}

} // namespace
