#pragma once

// The conditions and value assignments of a GRAFCET chart. TExpression turns a condition text (transition
// conditions, assignment conditions of actions, events) into a tree that is evaluated once per simulation
// step with the simulated time in milliseconds; TAssignment runs the stored-action forms V := n,
// V := V + n and V := V - n. Both bind their variable names against the run's TLGrafcetVariableList; a
// name that no shape provides becomes an internal variable of that list. Without a list only the syntax is
// checked.
//
// Calling order: SetText, SetVariableList (empty for a syntax check), Compile (Parse), then Evaluate
// (Execute) once per step. Compiling discards all evaluation state; evaluating allocates nothing. Every
// node and token keeps its own edge and timer memory, so an expression belongs to one element.
//
// Grammar in brief: operands are variables (optionally timed, t1/X, X/t2, t1/X/t2 with times in s or ms,
// multiples of 100 ms), integer constants and the constant true "1"; operators from weakest to strongest
// "=", "+" (or), "*" and "·" (and), "!", "↑" (rising edge), "↓" (falling edge); binary operators group from
// the left; "=" compares Integer values and exists only inside one pair of square brackets.

#include "cad/core/Errors.h"

#include <QString>
#include <memory>
#include <vector>

class TLGrafcetVariable;
class TLGrafcetVariableList;

class EExpressionError : public EZelError {
public:
    using EZelError::EZelError;
};
// The text does not read as tokens or as an assignment.
class EParseError : public EExpressionError {
public:
    using EExpressionError::EExpressionError;
};
// The tokens do not form a condition that can be evaluated.
class ECompileError : public EExpressionError {
public:
    using EExpressionError::EExpressionError;
};
// Evaluation met an operator without its operands (only after a failed compile).
class ECalculateError : public EExpressionError {
public:
    using EExpressionError::EExpressionError;
};

// The token kinds; the numbers are fixed.
enum class TExpTokenKind {
    RoundBracket = 1,
    SquareBracket = 2,
    Operator = 3,
    Identifier = 4, // only while reading
    Variable = 5,
    IntegerConstant = 6,
    ConstantTrue = 7,
};

class TExpToken {
public:
    // A variable token is bound at once when variables is given (see BindVariable).
    TExpToken(const QString& text, TExpTokenKind kind, TLGrafcetVariableList* variables, int riseDelay = 0,
              int fallDelay = 0);

    QString GetText() const { return m_text; }
    TExpTokenKind GetKind() const { return m_kind; }
    bool IsOperand() const;
    // The first character of a bracket or operator token.
    QChar GetChar() const { return m_text.isEmpty() ? QChar() : m_text.front(); }
    TLGrafcetVariable* GetVariable() const { return m_variable; }
    int GetRiseDelay() const { return m_riseDelay; }
    int GetFallDelay() const { return m_fallDelay; }

    // Looks the name up in the list, adding an internal variable when it is missing.
    void BindVariable();
    // The Boolean value at time (ms): t1 delays the rise of the variable, t2 holds it after its fall.
    bool GetBoolValue(int time);
    // A variable's Integer value (0 unbound), an integer constant's number, 1 for the constant true.
    int GetIntValue() const;

private:
    bool variableValueAt(int time);

    QString m_text;
    TExpTokenKind m_kind;
    TLGrafcetVariableList* m_variables;
    TLGrafcetVariable* m_variable = nullptr;
    int m_number = 0;
    int m_changeTime = -1;
    int m_riseDelay;
    int m_fallDelay;
    bool m_lastValue = false;
};

using TExpTokenList = std::vector<std::unique_ptr<TExpToken>>;

// Cuts a condition text into tokens, appending them to a list.
class TExpParser {
public:
    // Deeper bracket nesting than this is refused, so that building and evaluating never run out of stack.
    static constexpr int MaxDepth = 256;

    TExpParser(TExpTokenList& tokens, TLGrafcetVariableList* variables)
        : m_tokens(tokens), m_variables(variables) {}

    // The text without leading and trailing blanks and control characters.
    void SetText(const QString& text);
    QString GetText() const { return m_text; }
    // From the start of the text: NextToken.
    TExpToken* FirstToken();
    // Appends and returns the next token; empty at the end of the text. Raises EParseError.
    TExpToken* NextToken();
    // The deepest bracket nesting among the tokens read.
    int GetMaxBracketDepth() const { return m_maxDepth; }

private:
    TExpToken* append(std::unique_ptr<TExpToken> token);
    TExpToken* readIdentifier();
    std::unique_ptr<TExpToken> timedVariable(const QString& text) const;
    void countBracket(QChar bracket);
    bool lastIsOperand() const;

    QString m_text;
    int m_position = 0;
    int m_depth = 0;
    int m_maxDepth = 0;
    TExpTokenList& m_tokens;
    TLGrafcetVariableList* m_variables;
};

// One node of a condition tree: an operator with its operands as children, or an operand leaf.
class TExpNode {
public:
    // text: the whole condition, for the messages.
    TExpNode(const QString& text, const TExpNode* parent, TExpTokenList tokens);

    // Turns the node's tokens into the subtree. Raises ECompileError.
    void Build();
    // Raises ECompileError unless every operator that evaluation reaches has as many children as operands.
    void CheckArity() const;
    bool Evaluate(int time);
    // The operand's Integer value for a leaf operand, 0 for any other node.
    int GetIntValue() const;

    TExpToken* GetToken() const { return m_token; }
    int GetDepth() const { return m_depth; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    TExpNode* GetChild(int index) const { return m_children.at(index).get(); }

private:
    enum class TBracketKind { None, Round, Square };

    TBracketKind StripOuterBrackets();
    // The index of the token to split at. Raises ECompileError.
    int FindSplitOperator(TBracketKind stripped) const;
    void Split(int index);
    // A child of tokens, placed first or last, and built at once; none for no tokens.
    void addChild(TExpTokenList tokens, bool first);
    bool outerPairEnclosesAll() const;
    bool evaluateOperator(int time);
    [[noreturn]] void refuse(const char* pattern) const;

    QString m_text;
    int m_depth;
    bool m_memory = false;
    TExpTokenList m_tokens;
    TExpToken* m_token = nullptr;
    std::vector<std::unique_ptr<TExpNode>> m_children;
};

class TExpression {
public:
    // Normalises text: the underlined "1" becomes "1"; each run of overlined characters becomes "!(...)".
    void SetText(const QString& text);
    QString GetText() const { return m_text; }
    void SetVariableList(TLGrafcetVariableList* variables) { m_variables = variables; }
    TLGrafcetVariableList* GetVariableList() const { return m_variables; }

    // Tokenises, builds and checks the tree. Raises EParseError (the previous tree stays) or ECompileError.
    void Compile();
    // The condition at the simulated time (ms); false before a compile. Raises ECalculateError.
    bool Evaluate(int time);
    // When the whole condition is one variable: true, with its name and whether it has a rise delay and a
    // fall hold; else false, an empty name and both flags false.
    bool GetTimedVariable(QString& name, bool& hasDelay, bool& hasHold) const;
    const TExpNode* GetRoot() const { return m_root.get(); }

private:
    QString m_text;
    TLGrafcetVariableList* m_variables = nullptr;
    std::unique_ptr<TExpNode> m_root;
};

class TAssignment {
public:
    void SetText(const QString& text) { m_text = text; }
    QString GetText() const { return m_text; }
    void SetVariableList(TLGrafcetVariableList* variables) { m_variables = variables; }

    // Reads the form V := n, V := V + n or V := V - n and binds V. Raises EParseError.
    void Parse();
    // Writes n, V + n or V - n (wrapping around like a 32-bit Integer) through the variable's Integer
    // setter; nothing without a bound variable.
    void Execute();

    TLGrafcetVariable* GetVariable() const { return m_variable; }
    bool IsAdding() const { return m_adding; }
    bool IsSubtracting() const { return m_subtracting; }
    int GetOperand() const { return m_operand; }

private:
    [[noreturn]] void refuseForm() const;
    QString splitOperation(const QString& name, const QString& right);

    QString m_text;
    TLGrafcetVariableList* m_variables = nullptr;
    TLGrafcetVariable* m_variable = nullptr;
    bool m_adding = false;
    bool m_subtracting = false;
    int m_operand = 0;
};
