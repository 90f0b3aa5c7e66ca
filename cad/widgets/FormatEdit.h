#pragma once

// The typed one-line edit field of the property dialogs: numbers, dates, times, single characters and
// restricted texts. Its type decides which keys it takes, how long the text may be, the range into which
// numbers are forced and how the value is shown: plain while the field is being edited, formatted (currency,
// fixed decimals with a unit symbol, dates) otherwise.
//
// Dialogs set the properties in code. A dialog that sets several of them at once brackets them with
// BeginLoad()/EndLoad(): inside the bracket the setters only store their values, and EndLoad() formats the
// text once with the final settings.
//
// Use SetText() and SetMaxLength(), not QLineEdit::setText()/setMaxLength(): QLineEdit's own functions are
// not virtual and would bypass the formatting and the length rule. The length limit holds for typing, input
// methods, pasting and dropping; a text set by the program is never cut (a formatted value may be longer than
// what the user may type).

#include "cad/core/Types.h"

#include <QLineEdit>
#include <bitset>
#include <cstdint>
#include <functional>

class QMenu;

enum TTypeFormat {
    tfByte,
    tfChar,
    tfCharSet,
    tfCurrency,
    tfDate,
    tfDateTime,
    tfDouble,
    tfExtended,
    tfFixed,
    tfInteger,
    tfLongInt,
    tfString,
    tfReal,
    tfSingle,
    tfTime,
    tfWord
};

enum TTextUnit { tuNone, tuTime, tuLength, tuMass, tuCurrent, tuTemperature, tuLumIntunsity, tuStoffMenge };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TFormatEdit;

// The settings of a field grouped as one object ("Format.TypeFormat"). It holds nothing itself: every
// property reads and writes its field.
class TFormat {
public:
    explicit TFormat(TFormatEdit& owner) : m_owner(owner) {}
    TFormat(const TFormat&) = delete;
    TFormat& operator=(const TFormat&) = delete;

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    TColor ColorNeg() const;
    void SetColorNeg(TColor value);
    TColor ColorPos() const;
    void SetColorPos(TColor value);
    uint16_t DecimalPlaces() const;
    void SetDecimalPlaces(uint16_t value);
    bool NilAllowed() const;
    void SetNilAllowed(bool value);
    long double Min() const;
    void SetMin(long double value);
    long double Max() const;
    void SetMax(long double value);
    int MaxLength() const;
    void SetMaxLength(int value);
    uint16_t Precision() const;
    void SetPrecision(uint16_t value);
    TTextUnit TextUnit() const;
    void SetTextUnit(TTextUnit value);
    TTypeFormat TypeFormat() const;
    void SetTypeFormat(TTypeFormat value);
    QString CharSet() const;
    void SetCharSet(const QString& value);

private:
    TFormatEdit& m_owner;
};

class TFormatEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TFormatEdit(QWidget* parent = nullptr);

    TFormat& Format() { return m_format; }

    // The loading bracket: setters only store their values until EndLoad(), which formats the text.
    void BeginLoad();
    void EndLoad();
    bool IsLoading() const { return m_loading; }

    QString Text() const { return text(); }
    // Shows the text as the field formats it (FormatText).
    void SetText(const QString& value);

    long double GetAsFloat() const;
    void SetAsFloat(long double value);
    int32_t GetAsInteger() const;
    void SetAsInteger(int32_t value);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TColor ColorNeg() const { return m_colorNeg; }
    void SetColorNeg(TColor value);
    TColor ColorPos() const { return m_colorPos; }
    void SetColorPos(TColor value);
    uint16_t DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(uint16_t value);
    bool NilAllowed() const { return m_nilAllowed; }
    void SetNilAllowed(bool value);
    long double Min() const { return m_min; }
    void SetMin(long double value);
    long double Max() const { return m_max; }
    void SetMax(long double value);
    // 0 (or less) means no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    uint16_t Precision() const { return m_precision; }
    void SetPrecision(uint16_t value);
    TTextUnit TextUnit() const { return m_textUnit; }
    void SetTextUnit(TTextUnit value);
    TTypeFormat TypeFormat() const { return m_typeFormat; }
    void SetTypeFormat(TTypeFormat value);
    QString GetCharSet() const;
    void SetCharSet(const QString& value);

    // Kept for the dialogs that set them; the field forces values into range silently and never reports.
    bool ShowRangeError() const { return m_showRangeError; }
    void SetShowRangeError(bool value) { m_showRangeError = value; }
    std::function<void(TFormatEdit* sender)> OnOutOfRange;

    // The text as the field shows it: the editing form while the field is being edited, else the display
    // form.
    QString FormatText(const QString& text) const;
    // The number a text denotes, read leniently (see the .cpp); fallback when there is none.
    long double ParseNumber(const QString& text, long double fallback) const;
    // The date and time value (days since 30.12.1899, the time as the fraction) of a text, by the field's
    // type; fallback when the text is no date or time.
    long double ParseDateTime(const QString& text, long double fallback) const;
    // The value forced into [Min, Max], or into the type's range while Min = Max.
    long double ClampValue(long double value) const;
    // The characters of a text that the field accepts as keys, in order.
    QString FilterChars(const QString& text) const;

    // True between entering and leaving the field: the text then shows its editing form.
    bool IsEditing() const { return m_editing; }

    // Pastes the clipboard's text by the field's paste rule: inserted as it stands (within the length limit),
    // then the whole text formatted again.
    void Paste();
    // The standard context menu, whose paste entry follows the paste rule. The caller owns the menu.
    QMenu* CreateContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool isAllowed(QChar c) const;
    // The part of a typed text that may go in: allowed characters only, cut to the room left.
    QString admissible(const QString& typed) const;
    int roomLeft() const;
    void pasteText(const QString& pasted);
    void reapplyText();
    void updateLook();

    TFormat m_format{*this};
    std::bitset<256> m_allowedKeys;
    std::bitset<256> m_charSet;
    TAlignment m_alignment = taLeftJustify;
    TColor m_colorPos;
    TColor m_colorNeg;
    uint16_t m_decimalPlaces = 2;
    uint16_t m_precision = 18;
    bool m_nilAllowed = false;
    long double m_min = 0;
    long double m_max = 0;
    int m_maxLength = 0;
    TTextUnit m_textUnit = tuNone;
    TTypeFormat m_typeFormat = tfString;
    bool m_showRangeError = false;
    bool m_loading = false;
    bool m_editing = false;
};
