#pragma once

// The status bar's pace box: its text is "IO", "Delayed" or empty, and it is shown as a box filled lime,
// red or in the button face colour; no text is drawn.

#include <QWidget>

class TPacePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 20;

    explicit TPacePanel(QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    QColor FillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
