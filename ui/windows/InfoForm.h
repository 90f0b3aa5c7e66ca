#pragma once

// TInfoForm, "Info": the program's picture, name and version and the maker's web address. A click on the
// address opens it in the desktop's browser through the address opener (UiServices().AddressOpener), which
// tests replace.

#include "cad/core/Types.h"
#include "ui/BaseForm.h"

#include <QLabel>
#include <functional>

class QPushButton;

// A label drawn twice: first in silver, shifted to the lower right, as a shadow, then in the text colour.
class TShadowLabel : public QLabel {
    Q_OBJECT
public:
    TShadowLabel(const QString& text, QPoint shadowOffset, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_shadowOffset;
};

// A label that runs OnClick when it is clicked with the left mouse button.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TInfoForm : public TBaseForm {
    Q_OBJECT
public:
    // The colour of every control whose name contains "Blue" (blue 9C, green 57, red 0).
    static constexpr TColor BlueLabelColor{0x9C5700};
    // The maker's web address, host names only: for a German user interface and for any other.
    static const QString GermanHomeAddress;
    static const QString EnglishHomeAddress;

    explicit TInfoForm(QWidget* owner = nullptr);

    QLabel* VersionLabel() const { return m_versionLabel; }
    TLinkLabel* HomeLabel() const { return m_homeLabel; }

    // Opens "http://" and the address that HomeLabel shows.
    void HomeLabelClick();

private:
    void buildTexts(QWidget* parent);
    void FormCreate();
    static QPixmap picture();

    QLabel* m_versionLabel = nullptr;
    TLinkLabel* m_homeLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
};
