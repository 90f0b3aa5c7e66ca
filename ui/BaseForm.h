#pragma once

// TBaseForm: the base of the program's windows and dialogs. It remembers a window's placement and its
// splitter positions in the per-user settings file (FormSettings) from one run to the next and shows a
// form modally in one call.
//
// Forms are made in two phases, so that the placement is restored after the subclass has built itself:
//     auto* form = TBaseForm::Create<TInfoForm>(owner);
// (Create constructs, then runs AfterConstruction, which restores the placement.) The placement is
// written when the form is destroyed.
//
// Keys of the form's section (GetSettingsSection): "Left" and "Top" hold the frame position, "Width" and
// "Height" the client size (so a window neither grows nor creeps from run to run), "WindowState" the
// state (0 normal, 1 minimised, 2 maximised; written, not read). The section followed by ".Splitter" holds
// for every splitter the width ("<pane>.Width") or height ("<pane>.Height") of the pane it resizes
// (FindSplitterControl). That extent is the one the user left the pane at: laying a splitter out anew, in a
// window that is still finding its size or on a page shown for the first time, never changes it.

#include "ui/ScreenRect.h"

#include <QDialog>
#include <QHash>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QSplitter;
class TMemIniFile;

// The settings file in which windows keep their placement; not owned; null: nothing is read or stored.
extern TMemIniFile* FormSettings;

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

    // A form of class T, constructed with args and then restored from the settings.
    template <class T, class... Args> static T* Create(Args&&... args) {
        T* form = new T(std::forward<Args>(args)...);
        try {
            static_cast<TBaseForm*>(form)->AfterConstruction();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    }

    // Creates a form of class T with owner, shows it modally and frees it, also when showing fails. The
    // modal result is not returned.
    template <class T> static void Execute(QWidget* owner) {
        std::unique_ptr<T> form(Create<T>(owner));
        form->exec();
    }

    explicit TBaseForm(QWidget* owner = nullptr);
    ~TBaseForm() override;

    // The form's section in the settings: its object name unless a subclass overrides it.
    virtual QString GetSettingsSection() const;
    // The pane that the splitter resizes; null when it has none that is visible and enabled. Of the two
    // panes beside the first handle it is the one that keeps its extent while the other one stretches with
    // the splitter (a catalogue below a folder tree); the one before the handle when both or neither do.
    static QWidget* FindSplitterControl(const QSplitter* splitter);

protected:
    // Restores the placement (when FormSettings is set). Subclasses that override it call it.
    virtual void AfterConstruction();
    // The state the form was designed with; a form designed maximised or minimised keeps its design.
    void SetDesignedState(TWindowState state) { m_designedState = state; }
    TWindowState DesignedState() const { return m_designedState; }
    TWindowState CurrentState() const;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language sets the form's texts again.
    void changeEvent(QEvent* event) override;

private:
    void restorePlacement(TMemIniFile& settings);
    void restoreSize(TMemIniFile& settings);
    void restorePosition(TMemIniFile& settings);
    void centre();
    void restoreSplitters(TMemIniFile& settings);
    // Lets the splitter handle an event that lays it out, then gives its pane the wanted extent again.
    bool layOutSplitter(QSplitter* splitter, QEvent* event);
    // A pane that changed while its splitter kept its size: the user or the program moved the handle.
    void takeOverPaneExtent(QWidget* pane);
    void storePlacement(TMemIniFile& settings);
    void storeSplitters(TMemIniFile& settings);
    // Gives the splitter's resized pane its wanted extent.
    void applyPaneExtent(QSplitter* splitter, int extent);
    bool isSizeable() const;
    static QString splitterKey(const QSplitter* splitter, const QWidget* pane);

    QString m_section;
    TWindowState m_designedState = wsNormal;
    // No placement was stored: the form is centred on its owner, or on the screen, when first shown.
    bool m_centreOnShow = false;
    // What the form keeps for each splitter it restored.
    struct TSplitterPane {
        // The extent wanted for the resized pane: stored, given by the form, or the user's last choice; -1
        // when none of them gave one.
        int wanted = -1;
        // The splitter is laying itself out: its pane's changes are the layout's, not the user's.
        bool layingOut = false;
        // The extent the splitter's last layout gave the pane.
        int laidOutExtent = -1;
    };
    QHash<QSplitter*, TSplitterPane> m_splitterPanes;
};
