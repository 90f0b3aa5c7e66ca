#pragma once

// TBaseDialogForm: the Ok/Cancel protocol of the program's dialogs. Showing runs Initialize; Ok runs
// Validate, and only when it answers true Apply, and the dialog closes with Accepted; Cancel, the close box
// and Escape close it without either step.

#include "ui/BaseForm.h"

class QPushButton;
class QSpacerItem;
class QWidget;

class TBaseDialogForm : public TBaseForm {
    Q_OBJECT
public:
    static constexpr int ButtonPanelHeight = 35;
    static constexpr QSize ButtonSize{80, 25};

    explicit TBaseDialogForm(QWidget* owner = nullptr);

    // Shows or hides Ok; Cancel reads "&Abbrechen" while Ok is shown and "&Schließen" while it is hidden.
    void SetOkButtonVisible(bool visible);

    QWidget* MainPanel() const { return m_mainPanel; }
    QWidget* ButtonPanel() const { return m_buttonPanel; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // Ok: Validate, then Apply when it holds; false keeps the dialog open. Any other result closes it.
    void done(int result) override;

protected:
    // Checks the input; an override shows its own message and answers false to keep the dialog open.
    virtual bool Validate() { return true; }
    // Writes the dialog's values into the edited object.
    virtual void Apply() {}
    // Fills the controls when the dialog is shown.
    virtual void Initialize() {}

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Gives a button of the button row its designed size, widened in a wider font to show its caption.
    static void FitButton(QPushButton* button);

private:
    void buildButtonPanel();
    // Widens the dialog's smallest width to what its title bar needs to show the whole title.
    void fitTitle();

    QWidget* m_mainPanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QSpacerItem* m_titleRoom = nullptr;
};
