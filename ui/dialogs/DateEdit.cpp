/*
 * Edits a day held as a double whose whole part is the day and whose fraction is the time of day;
 * clearing the field stores 0. Typed text arrives through takeText and a calendar click through
 * SetDate, and both end in storeValue, the one place that changes the value and emits
 * ValueChanged. showValue then writes the date back in the locale's format.
 */
#include "ui/dialogs/DateEdit.h"

#include "cad/routines/DateValues.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <cmath>

namespace {

// The locale's short date format with a four-digit year, so that no century is guessed.
QString fourDigitYear(QString format) {
    // A format that already has yyyy must be left alone, since both of its yy pairs would be
    // doubled. dd.MM.yy becomes dd.MM.yyyy.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// The time-of-day part of a value, signed like its day.
double timeOfDay(double value) {
    // Truncation goes towards zero, so -2.25 gives -0.25.
    return value - std::trunc(value);
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setClearButtonEnabled(true);
    m_edit->setPlaceholderText(QString());
    m_calendarButton = new QToolButton(this);
    m_calendarButton->setText(QStringLiteral("..."));
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendarButton);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::editingFinished, this, &TDateEdit::takeText);
    // The clear button empties the field without leaving it: the date goes at once.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // showValue can also empty the field; storeValue then finds 0 already stored and emits
        // nothing.
        if (text.isEmpty())
            takeText();
    });
    connect(m_calendarButton, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

double TDateEdit::Value() const {
    return m_value;
}

void TDateEdit::SetValue(double value) {
    // NaN is unequal even to itself, so storeValue would report a change each time.
    storeValue(std::isfinite(value) ? value : 0);
    showValue();
}

QDate TDateEdit::Date() const {
    if (IsEmpty())
        return {};
    const auto parts = SplitDateValue(m_value);
    return parts ? DateValueDay(parts->days) : QDate();
}

void TDateEdit::SetDate(const QDate& date) {
    if (!date.isValid()) {
        SetValue(0);
        return;
    }
    const auto days = static_cast<double>(DateValueDays(date));
    // Keeps the time when the day changes: 10.25 moved to day 20 gives 20.25, and moved to day -3
    // gives -3.25, as the fraction of a negative value counts away from zero.
    const double time = std::fabs(timeOfDay(m_value));
    SetValue(days < 0 ? days - time : days + time);
}

QString TDateEdit::DisplayFormat() {
    return fourDigitYear(QLocale().dateFormat(QLocale::ShortFormat));
}

QDate TDateEdit::ParseDate(const QString& text) {
    const QString trimmed = text.trimmed();
    const QLocale locale;
    // The full year is tried first; the locale's own short format is the fallback for a year typed
    // with two digits.
    for (const QString& format : {DisplayFormat(), locale.dateFormat(QLocale::ShortFormat)}) {
        const QDate date = locale.toDate(trimmed, format);
        if (date.isValid())
            return date;
    }
    return {};
}

void TDateEdit::takeText() {
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty()) {
        storeValue(0);
        return;
    }
    const QDate date = ParseDate(text);
    // Unreadable text is replaced by the stored date, and retyping the same date only restores its
    // format.
    if (date.isValid() && date != Date())
        SetDate(date);
    else
        showValue();
}

void TDateEdit::showValue() {
    const QDate date = Date();
    const QString text = date.isValid() ? QLocale().toString(date, DisplayFormat()) : QString();
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void TDateEdit::showCalendar() {
    auto* calendar = new QCalendarWidget(this);
    // Each click makes a new calendar, which deletes itself however it is closed.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setSelectedDate(IsEmpty() ? QDate::currentDate() : Date());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& date) {
        SetDate(date);
        calendar->close();
    });
    // A popup is placed in screen coordinates, here just below the field.
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

void TDateEdit::storeValue(double value) {
    if (value == m_value)
        return;
    // Stored before the signal, so that a receiver calling Value() gets the new value.
    m_value = value;
    emit ValueChanged(value);
}
