#pragma once

// TDateEdit: a date field that may be empty. Its value is a date value (days since 30 December 1899 with
// the time of day as the fraction); 0 is "no date" and shows as an empty field. The user types a date in
// the locale's short format (with a four-digit year), picks one from the calendar of the button beside the
// field, or empties the field (also with its clear button) to remove the date.
//
// Changing the day keeps the time of day of the value, so a value that carried a time loses nothing when
// only its date is edited. A text that is no date is taken back to the value's text when the field is left.

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The value; 0 while the field is empty.
    double Value() const;
    void SetValue(double value);
    bool IsEmpty() const { return Value() == 0; }
    void Clear() { SetValue(0); }

    // The day shown; invalid while the field is empty.
    QDate Date() const;
    void SetDate(const QDate& date);

    // The format in which dates are shown and typed.
    static QString DisplayFormat();
    // Takes a typed text that was not yet taken (the field was not left): empty clears, a date sets the day,
    // anything else shows the value again.
    void Commit() { takeText(); }

    // The date a text denotes in the display format or the locale's short format; invalid when none.
    static QDate ParseDate(const QString& text);

    QLineEdit* LineEdit() const { return m_edit; }
    QToolButton* CalendarButton() const { return m_calendarButton; }

signals:
    void ValueChanged(double value);

private:
    void takeText();
    void showValue();
    void showCalendar();
    void storeValue(double value);

    QLineEdit* m_edit = nullptr;
    QToolButton* m_calendarButton = nullptr;
    double m_value = 0;
};
