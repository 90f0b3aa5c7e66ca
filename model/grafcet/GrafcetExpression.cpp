/*
 * Compiles a chart condition into a tree that is evaluated against the current time, and parses
 * and runs assignments to Integer variables. TExpression::SetText turns overlines into negations,
 * Compile has TExpParser fill one token list, and the root TExpNode takes that list over,
 * splitting it at operators until each leaf holds one operand. Tokens remember when their variable
 * last changed and edge nodes remember their last operand, so a tree carries state from step to
 * step and should be evaluated once per step. Faulty text is reported by exceptions carrying a
 * translated message. TAssignment works apart from the tree but binds its target through the same
 * kind of variable list; its Parse has to succeed before Execute has an effect.
 */
#include "model/grafcet/GrafcetExpression.h"

#include "model/grafcet/GrafcetVariables.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace {

constexpr char16_t Overline = u'\u0305';
constexpr char16_t LowLine = u'\u0332';
// The operators from the weakest to the strongest binding.
const QString OperatorPrecedence = QStringLiteral("=+*\u00B7!\u2191\u2193");
// These must also appear in OperatorPrecedence, since NextToken recognises operators there only.
// An operator missing here counts as binary, and evaluateOperator treats a binary one other than
// "=" and "+" as AND, so a new operator needs a look at all three places.
const QString UnaryOperators = QStringLiteral("!\u2191\u2193");

// The texts are only marked for translation here and looked up when a message is raised. The
// context "Grafcet" has to match the one in translated(), and a changed wording no longer finds
// its existing translation.
const char* const EmptyMessage = QT_TRANSLATE_NOOP("Grafcet", "Ausdruck ist leer");
const char* const InvalidCharacterMessage =
    QT_TRANSLATE_NOOP("Grafcet", "Ungültiges Zeichen \"%1\" im Ausdruck \"%2\".");
const char* const ExpressionFaultMessage = QT_TRANSLATE_NOOP("Grafcet", "Fehler im Ausdruck \"%1\"");
const char* const VariableFaultMessage = QT_TRANSLATE_NOOP("Grafcet", "Fehler in Variable \"%1\"");
const char* const TimeFaultMessage =
    QT_TRANSLATE_NOOP("Grafcet", "Fehler in Variable \"%1\". Zeiten müssen Vielfache von 100 ms sein");
const char* const BracketFaultMessage = QT_TRANSLATE_NOOP("Grafcet", "Klammerfehler im Ausdruck \"%1\".");
const char* const InvalidMessage = QT_TRANSLATE_NOOP("Grafcet", "Ausdruck \"%1\" ist ungültig.");
const char* const IncalculableMessage =
    QT_TRANSLATE_NOOP("Grafcet", "Ausdruck \"%1\" kann nicht berechnet werden.");

// The messages reach the user in the language of the user interface.
QString translated(const char* text) {
    return QCoreApplication::translate("Grafcet", text);
}

QString formatted(const char* pattern, const QString& argument) {
    return translated(pattern).arg(argument);
}

// Without leading and trailing blanks and control characters.
QString trimmedBlanks(const QString& text) {
    // For a text of blanks only, first runs up to the size, the second loop does not start, and
    // mid is asked for zero characters, which gives an empty string.
    int first = 0;
    int last = static_cast<int>(text.size()) - 1;
    while (first <= last && text[first].unicode() <= u' ')
        ++first;
    while (last >= first && text[last].unicode() <= u' ')
        --last;
    return text.mid(first, last - first + 1);
}

bool isNameCharacter(QChar c) {
    // ASCII only, so an umlaut in a name ends up as an invalid character in NextToken. Digits may
    // also lead, which makes "5s" a valid variable name as well as a time.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool isIdentifierCharacter(QChar c) {
    // The slash belongs to the identifier so that "5s/X/2s" is read as one piece, which
    // timedVariable then takes apart.
    return isNameCharacter(c) || c == u'/';
}

bool isDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

bool isVariableName(const QString& text) {
    for (QChar c : text) {
        if (!isNameCharacter(c))
            return false;
    }
    // An empty text is no name; this is what refuses "/X", whose first part is empty.
    return !text.isEmpty();
}

// A time is digits followed by "s" or "ms" in any case. The value (ms) is computed in 64 bits and capped
// far above every Integer, so that an oversized time is still a time and fails the time rule.
bool readTime(const QString& text, int64_t& milliseconds) {
    constexpr int64_t cap = int64_t(INT_MAX) + 1;
    int length = 0;
    int64_t value = 0;
    while (length < text.size() && text[length] >= u'0' && text[length] <= u'9') {
        // Capping at INT_MAX + 1 in each round keeps the next multiplication by ten, and the later
        // one by 1000, well inside 64 bits however many digits follow. The capped value is still
        // too large for isValidTime.
        value = std::min(value * 10 + (text[length].unicode() - u'0'), cap);
        ++length;
    }
    const QString unit = text.mid(length).toLower();
    if (length == 0 || (unit != u"s" && unit != u"ms"))
        return false;
    milliseconds = unit == u"s" ? value * 1000 : value;
    return true;
}

bool isValidTime(int64_t milliseconds) {
    // 300 ms and 2 s (2000) pass, 250 ms and 0 do not. The upper limit lets timedVariable narrow
    // the value to int without loss.
    return milliseconds >= 100 && milliseconds % 100 == 0 && milliseconds <= INT_MAX;
}

int arityOf(QChar op) {
    return UnaryOperators.contains(op) ? 1 : 2;
}

bool isBracket(const TExpToken& token) {
    return token.GetKind() == TExpTokenKind::RoundBracket || token.GetKind() == TExpTokenKind::SquareBracket;
}

// +1 for an opening bracket, -1 for a closing one, 0 for any other token.
int depthChange(const TExpToken& token) {
    if (!isBracket(token))
        return 0;
    const QChar c = token.GetChar();
    return c == u'(' || c == u'[' ? 1 : -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TExpToken

TExpToken::TExpToken(const QString& text, TExpTokenKind kind, TLGrafcetVariableList* variables, int riseDelay,
                     int fallDelay)
    : m_text(text), m_kind(kind), m_variables(variables), m_riseDelay(riseDelay), m_fallDelay(fallDelay) {
    // A number that does not fit an int counts as 0 here, whereas TAssignment::Parse refuses such
    // an operand.
    if (kind == TExpTokenKind::IntegerConstant) {
        bool converted = false;
        const int number = text.toInt(&converted);
        m_number = converted ? number : 0;
    }
    if (kind == TExpTokenKind::Variable)
        BindVariable();
}

bool TExpToken::IsOperand() const {
    return m_kind == TExpTokenKind::Variable || m_kind == TExpTokenKind::IntegerConstant ||
           m_kind == TExpTokenKind::ConstantTrue;
}

void TExpToken::BindVariable() {
    // Without a variable list the token stays unbound and reads as false or 0, so an expression
    // can be compiled merely to check its form.
    if (m_variables)
        m_variable = m_variables->FindOrAdd(m_text);
}

bool TExpToken::GetBoolValue(int time) {
    switch (m_kind) {
    case TExpTokenKind::IntegerConstant:
        return m_number != 0;
    case TExpTokenKind::ConstantTrue:
        return true;
    case TExpTokenKind::Variable:
        return m_variable && variableValueAt(time);
    default:
        return false;
    }
}

// Applies the delays of this one token; another token for the same variable keeps its own change
// time. With a rise delay of 500, a variable that turns on at 1000 reads false until 1499 and true
// from 1500. With a fall delay of 500, one that turns off at 2000 still reads true up to and
// including 2500. A change is noticed only when the token is evaluated, so the delay counts from
// that evaluation.
bool TExpToken::variableValueAt(int time) {
    const bool value = m_variable->GetBoolValue();
    if (value != m_lastValue)
        m_changeTime = time;
    m_lastValue = value;
    // Subtracted in 64 bits so that the difference cannot overflow an int.
    const int64_t sinceChange = int64_t(time) - m_changeTime;
    // A negative change time means that no change has been seen yet; the plain value then applies
    // without a delay.
    if (m_changeTime >= 0 && value && m_riseDelay > 0)
        return sinceChange >= m_riseDelay;
    if (m_changeTime >= 0 && !value && m_fallDelay > 0)
        return sinceChange <= m_fallDelay;
    return value;
}

// The delays play no part here: a comparison sees the variable's current Integer even if the token
// carries times.
int TExpToken::GetIntValue() const {
    switch (m_kind) {
    case TExpTokenKind::IntegerConstant:
        return m_number;
    case TExpTokenKind::ConstantTrue:
        return 1;
    case TExpTokenKind::Variable:
        return m_variable ? m_variable->GetIntValue() : 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// TExpParser

void TExpParser::SetText(const QString& text) {
    m_text = trimmedBlanks(text);
    m_position = 0;
}

// Restarts the reading and the depth count but does not empty the token list, so a second pass
// would append the same tokens again.
TExpToken* TExpParser::FirstToken() {
    m_position = 0;
    m_depth = 0;
    m_maxDepth = 0;
    return NextToken();
}

// Appends one token and returns it, or null at the end of the text; the list owns the token. Only
// plain blanks are skipped between tokens, so a tab inside the text is an invalid character.
// Except for the check on unary operators, the order of tokens is judged later, when the nodes are
// built.
TExpToken* TExpParser::NextToken() {
    while (m_position < m_text.size() && m_text[m_position] == u' ')
        ++m_position;
    if (m_position >= m_text.size())
        return nullptr;
    const QChar c = m_text[m_position];
    if (isIdentifierCharacter(c))
        return readIdentifier();
    if (c == u'(' || c == u')' || c == u'[' || c == u']') {
        countBracket(c);
        ++m_position;
        const auto kind = c == u'(' || c == u')' ? TExpTokenKind::RoundBracket : TExpTokenKind::SquareBracket;
        return append(std::make_unique<TExpToken>(QString(c), kind, m_variables));
    }
    if (OperatorPrecedence.contains(c)) {
        // A unary operator cannot follow an operand directly: "A!B" fails here, while "A*!B"
        // passes because the last token is an operator.
        if (UnaryOperators.contains(c) && lastIsOperand())
            throw EParseError(formatted(ExpressionFaultMessage, m_text));
        ++m_position;
        return append(std::make_unique<TExpToken>(QString(c), TExpTokenKind::Operator, m_variables));
    }
    // A character beyond the basic plane is shown whole, not as half of its surrogate pair.
    const int width = c.isHighSurrogate() && m_position + 1 < m_text.size() ? 2 : 1;
    throw EParseError(translated(InvalidCharacterMessage).arg(m_text.mid(m_position, width), m_text));
}

TExpToken* TExpParser::append(std::unique_ptr<TExpToken> token) {
    m_tokens.push_back(std::move(token));
    return m_tokens.back().get();
}

bool TExpParser::lastIsOperand() const {
    return !m_tokens.empty() && m_tokens.back()->IsOperand();
}

// Only the greatest depth matters to Compile; "((A)+B)" gives 2. Unbalanced brackets are not
// reported here but show up when the nodes look for their operator.
void TExpParser::countBracket(QChar bracket) {
    if (bracket == u'(' || bracket == u'[')
        m_maxDepth = std::max(m_maxDepth, ++m_depth);
    else
        --m_depth;
}

TExpToken* TExpParser::readIdentifier() {
    const int start = m_position;
    while (m_position < m_text.size() && isIdentifierCharacter(m_text[m_position]))
        ++m_position;
    const QString text = m_text.mid(start, m_position - start);
    // Has to come before the digit test, which would make "1" an IntegerConstant. In a comparison
    // ConstantTrue still reads as 1.
    if (text == u"1")
        return append(std::make_unique<TExpToken>(text, TExpTokenKind::ConstantTrue, m_variables));
    if (isDigits(text))
        return append(std::make_unique<TExpToken>(text, TExpTokenKind::IntegerConstant, m_variables));
    return append(timedVariable(text));
}

// t1/X, X/t2 or t1/X/t2: the token keeps the plain name and the delays in ms.
std::unique_ptr<TExpToken> TExpParser::timedVariable(const QString& text) const {
    const QStringList parts = text.split(u'/');
    const QString first = parts.value(0);
    const QString second = parts.value(1);
    // Takes everything from the third part on, so a fourth part stays attached: "5s/X/3s/2" yields
    // "3s/2", which is no time and is refused.
    const QString third = parts.size() > 2 ? text.section(u'/', 2) : QString();
    int64_t rise = 0;
    int64_t fall = 0;
    QString name;
    if (!third.isEmpty()) {
        if (!readTime(first, rise) || !isVariableName(second) || !readTime(third, fall))
            throw EParseError(formatted(VariableFaultMessage, text));
        if (!isValidTime(rise) || !isValidTime(fall))
            throw EParseError(formatted(TimeFaultMessage, text));
        name = second;
    } else if (!second.isEmpty()) {
        // The reading with the time in front wins when both fit: "5s/2s" is the variable "2s" with
        // a rise delay of 5000. When the first part is no time, rise stays 0 and the second part
        // must be the time.
        if (readTime(first, rise) && isVariableName(second))
            name = second;
        else if (isVariableName(first) && readTime(second, fall))
            name = first;
        else
            throw EParseError(formatted(VariableFaultMessage, text));
        // In the two-part form one delay is absent and remains 0, so only the other is checked.
        // Both being 0 means that a zero time was written, as in "0s/X", which is refused.
        if ((rise == 0 && fall == 0) || (rise != 0 && !isValidTime(rise)) ||
            (fall != 0 && !isValidTime(fall)))
            throw EParseError(formatted(TimeFaultMessage, text));
    } else if (isVariableName(first)) {
        name = first;
    } else {
        throw EParseError(formatted(VariableFaultMessage, text));
    }
    return std::make_unique<TExpToken>(name, TExpTokenKind::Variable, m_variables, int(rise), int(fall));
}

// ---------------------------------------------------------------------------------------------------------
// TExpNode

TExpNode::TExpNode(const QString& text, const TExpNode* parent, TExpTokenList tokens)
    : m_text(text), m_depth(parent ? parent->m_depth + 1 : 0), m_tokens(std::move(tokens)) {}

// Every child is given the text of the whole expression, so the message names what the user wrote
// and not the fragment in which the fault was found.
void TExpNode::refuse(const char* pattern) const {
    throw ECompileError(formatted(pattern, m_text));
}

// Strips the outer brackets, then either splits the tokens at an operator and builds the children
// or becomes a leaf. An operator with too few or too many operands is not noticed here; CheckArity
// finds it once the tree stands.
void TExpNode::Build() {
    // A + A + ... + A nests as deep as it has operators: the limit keeps building and evaluating off the
    // end of the stack.
    if (m_depth > TExpParser::MaxDepth)
        refuse(InvalidMessage);
    TBracketKind stripped = TBracketKind::None;
    if (m_tokens.size() > 1)
        stripped = StripOuterBrackets();
    // The size is tested again because stripping may have left a single token: "(A)" shrinks from
    // three tokens to the leaf A.
    if (m_tokens.size() > 1)
        Split(FindSplitOperator(stripped));
    else if (m_tokens.size() == 1)
        m_token = m_tokens.front().get();
}

bool TExpNode::outerPairEnclosesAll() const {
    int depth = 0;
    // The last token is left out, since there the depth returns to 0 even for a true outer pair.
    // In "(A)+(B)" it is already 0 after the third token, so the first and last brackets are not
    // partners.
    for (size_t index = 0; index + 1 < m_tokens.size(); ++index) {
        depth += depthChange(*m_tokens[index]);
        if (depth == 0)
            return false;
    }
    return true;
}

// Removes nested outer pairs one after the other; the innermost removed pair decides the kind.
// "([A=3])" gives Square and may hold its comparison, while "[(A=3)]" gives Round and is refused
// by FindSplitOperator.
TExpNode::TBracketKind TExpNode::StripOuterBrackets() {
    TBracketKind result = TBracketKind::None;
    while (m_tokens.size() >= 2) {
        const QChar first = m_tokens.front()->GetChar();
        const QChar last = m_tokens.back()->GetChar();
        const bool round = first == u'(' && last == u')';
        const bool square = first == u'[' && last == u']';
        if (!round && !square)
            return result;
        if (!outerPairEnclosesAll())
            return TBracketKind::None;
        m_tokens.pop_back();
        m_tokens.erase(m_tokens.begin());
        result = round ? TBracketKind::Round : TBracketKind::Square;
    }
    return result;
}

int TExpNode::FindSplitOperator(TBracketKind stripped) const {
    int depth = 0;
    int found = -1;
    qsizetype foundRank = OperatorPrecedence.size();
    for (int index = 0; index < static_cast<int>(m_tokens.size()); ++index) {
        const TExpToken& token = *m_tokens[index];
        depth += depthChange(token);
        // A closing bracket without a partner, as in "A)+B". An unclosed one does not get here; it
        // hides its operators at a depth above 0, so that in the end none is found.
        if (depth < 0)
            refuse(BracketFaultMessage);
        if (token.GetKind() != TExpTokenKind::Operator || depth != 0)
            continue;
        const qsizetype rank = OperatorPrecedence.indexOf(token.GetChar());
        // The equal sign picks the rightmost of the weakest operators, which makes chains group
        // from the left: "A+B*C+D" is split at the second "+", giving A+B*C on the left and D on
        // the right.
        if (rank <= foundRank) {
            found = index;
            foundRank = rank;
        }
    }
    if (found < 0)
        refuse(InvalidMessage);
    // One pair of square brackets encloses exactly one comparison, and "=" exists only there.
    const bool comparison = m_tokens[found]->GetChar() == u'=';
    if (comparison != (stripped == TBracketKind::Square))
        refuse(InvalidMessage);
    return found;
}

// An empty side adds no child. That is normal for the left of a unary operator, whose operand thus
// becomes child 0; for "A+" it leaves one child, which CheckArity refuses.
void TExpNode::addChild(TExpTokenList tokens, bool first) {
    if (tokens.empty())
        return;
    auto child = std::make_unique<TExpNode>(m_text, this, std::move(tokens));
    TExpNode* built = child.get();
    m_children.insert(first ? m_children.begin() : m_children.end(), std::move(child));
    built->Build();
}

void TExpNode::Split(int index) {
    // The node's list gives its tokens away before the children build, so that a deep tree holds each
    // token in one list only.
    const auto splitAt = m_tokens.begin() + index;
    TExpTokenList right(std::make_move_iterator(splitAt + 1), std::make_move_iterator(m_tokens.end()));
    TExpTokenList left(std::make_move_iterator(m_tokens.begin()), std::make_move_iterator(splitAt));
    // The operator must be taken out before the list is cleared, which would destroy it. It goes
    // back as the only entry because m_token merely points to it and the list keeps it alive.
    std::unique_ptr<TExpToken> op = std::move(*splitAt);
    m_tokens.clear();
    m_tokens.shrink_to_fit();
    m_tokens.push_back(std::move(op));
    m_token = m_tokens.front().get();
    addChild(std::move(right), false);
    // The left side is built second but inserted in front, so that child 0 is the left operand.
    addChild(std::move(left), true);
}

void TExpNode::CheckArity() const {
    if (!m_token || m_token->GetKind() != TExpTokenKind::Operator)
        return;
    if (ChildCount() != arityOf(m_token->GetChar()))
        refuse(InvalidMessage);
    // The sides of a comparison are only read as Integer values, never evaluated.
    if (m_token->GetChar() == u'=')
        return;
    for (const auto& child : m_children)
        child->CheckArity();
}

bool TExpNode::Evaluate(int time) {
    // A node without a token or with a lone bracket has no value and counts as false. The null
    // test has to come first because isBracket reads the token.
    if (!m_token || isBracket(*m_token))
        return false;
    if (m_token->IsOperand())
        return m_token->GetBoolValue(time);
    return evaluateOperator(time);
}

bool TExpNode::evaluateOperator(int time) {
    const QChar op = m_token->GetChar();
    // Compile has already refused such operators through CheckArity; the test guards the access to
    // the children by index below.
    if (ChildCount() != arityOf(op))
        throw ECalculateError(formatted(IncalculableMessage, m_text));
    if (op == u'=')
        return m_children[0]->GetIntValue() == m_children[1]->GetIntValue();
    const bool first = m_children[0]->Evaluate(time);
    if (op == u'!')
        return !first;
    if (op == u'\u2191' || op == u'\u2193') {
        // Compares the operand with its value at the previous evaluation, which is stored only
        // afterwards. For an operand running 0, 1, 1, 0 the rising edge is true at the second
        // evaluation only and the falling edge at the fourth. A second evaluation in the same step
        // would already miss the edge.
        const bool edge = op == u'\u2191' ? first && !m_memory : m_memory && !first;
        m_memory = first;
        return edge;
    }
    // Both operands are always evaluated, so that their timers and edge memories advance every step.
    const bool second = m_children[1]->Evaluate(time);
    return op == u'+' ? first || second : first && second;
}

int TExpNode::GetIntValue() const {
    if (m_token && m_token->IsOperand() && m_children.empty())
        return m_token->GetIntValue();
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// TExpression

void TExpression::SetText(const QString& text) {
    // The parser does not accept the combining low line, so the underlined 1 is replaced by the
    // plain constant. This holds only when it is the entire text.
    if (text == QStringLiteral("1\u0332")) {
        m_text = QStringLiteral("1");
        return;
    }
    QString normalised;
    bool overlined = false;
    // A combining overline follows the character it covers, hence the look at the next one. A run
    // of covered characters gets a single pair of brackets, which keeps names whole: "AB+C" with A
    // and B overlined becomes "!(AB)+C".
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == Overline)
            continue;
        const bool over = index + 1 < text.size() && text[index + 1] == Overline;
        if (over != overlined)
            normalised += over ? QStringLiteral("!(") : QStringLiteral(")");
        overlined = over;
        normalised += text[index];
    }
    // Closes a run that reaches the end of the text, where no further character would do it.
    if (overlined)
        normalised += u')';
    m_text = normalised;
}

void TExpression::Compile() {
    TExpTokenList tokens;
    TExpParser parser(tokens, m_variables);
    parser.SetText(m_text);
    if (!parser.FirstToken())
        throw EParseError(translated(EmptyMessage));
    // The returned tokens are not needed; each call has already added its token to the list, and
    // null ends the loop.
    while (parser.NextToken()) {
    }
    // Bracket stripping rescans the tokens for every pair; the limit keeps a file's condition from making
    // that quadratic or building deeper than the stack allows.
    if (parser.GetMaxBracketDepth() > TExpParser::MaxDepth)
        throw ECompileError(formatted(InvalidMessage, m_text));
    m_root = std::make_unique<TExpNode>(m_text, nullptr, std::move(tokens));
    m_root->Build();
    m_root->CheckArity();
}

bool TExpression::Evaluate(int time) {
    // False as long as nothing has been compiled.
    return m_root && m_root->Evaluate(time);
}

// True only if the whole condition is one variable, with or without delays; outer brackets do not
// matter because Build has removed them. In any other case, such as "!X" or the constant 1, the
// name comes back empty and both flags false.
bool TExpression::GetTimedVariable(QString& name, bool& hasDelay, bool& hasHold) const {
    const TExpToken* token = m_root ? m_root->GetToken() : nullptr;
    const bool single = token && token->GetKind() == TExpTokenKind::Variable && m_root->ChildCount() == 0;
    name = single ? token->GetText() : QString();
    hasDelay = single && token->GetRiseDelay() > 0;
    hasHold = single && token->GetFallDelay() > 0;
    return single;
}

// ---------------------------------------------------------------------------------------------------------
// TAssignment

void TAssignment::refuseForm() const {
    throw EParseError(formatted(ExpressionFaultMessage, m_text));
}

// The operand text of V + n or V - n (setting the flag), or right itself for a plain n.
QString TAssignment::splitOperation(const QString& name, const QString& right) {
    // "+" is looked for first, so in "C+-2" the minus stays with the operand and -2 is added.
    qsizetype at = right.indexOf(u'+');
    m_adding = at >= 0;
    if (!m_adding) {
        at = right.indexOf(u'-');
        m_subtracting = at >= 0;
    }
    if (at < 0)
        return right;
    // Only the target itself may stand before the sign: "C:=D+1" is refused, and so is "C:=-5",
    // where nothing stands before it.
    if (trimmedBlanks(right.left(at)) != name)
        refuseForm();
    return trimmedBlanks(right.mid(at + 1));
}

void TAssignment::Parse() {
    // Everything is reset first and the variable is bound last, so after a refused text Execute
    // finds no variable and does nothing.
    m_adding = false;
    m_subtracting = false;
    m_operand = 0;
    m_variable = nullptr;
    const qsizetype at = m_text.indexOf(QStringLiteral(":="));
    if (at < 0)
        refuseForm();
    const QString name = trimmedBlanks(m_text.left(at));
    const QString right = trimmedBlanks(m_text.mid(at + 2));
    if (name.isEmpty() || right.isEmpty())
        refuseForm();
    if (!isVariableName(name))
        throw EParseError(formatted(VariableFaultMessage, name));
    bool converted = false;
    // For "C := C + 1" the operand text is "1" and m_adding is set; for "C := 5" it is "5" and
    // both flags stay false.
    const int operand = splitOperation(name, right).toInt(&converted);
    if (!converted)
        refuseForm();
    m_operand = operand;
    if (m_variables)
        m_variable = m_variables->FindOrAdd(name);
}

void TAssignment::Execute() {
    if (!m_variable)
        return;
    // Unsigned arithmetic wraps around as a 32-bit two's-complement integer does, without undefined
    // behaviour.
    const auto current = static_cast<uint32_t>(m_variable->GetIntValue());
    const auto operand = static_cast<uint32_t>(m_operand);
    // Without a flag the operand itself is the new value. With one, the sum may wrap: 2147483647 +
    // 1 is stored as -2147483648.
    uint32_t result = operand;
    if (m_adding)
        result = current + operand;
    else if (m_subtracting)
        result = current - operand;
    m_variable->SetIntValue(static_cast<int32_t>(result));
}
