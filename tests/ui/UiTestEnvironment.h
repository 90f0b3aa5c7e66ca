#pragma once

// Every shell test runs with settings objects of its own in a temporary home (see DocumentTest), its own
// private runtime folder for the instance lock and socket, a fixed screen rectangle, the placement of
// windows kept in those settings, and message boxes that are recorded instead of shown.

#include "cad/utils/ScopedValue.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelLayer.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/ui/AnswerModalDialog.h"
#include "tests/support/ui/RecordingMessageBoxService.h"
#include "ui/BaseForm.h"
#include "ui/Localisation.h"
#include "ui/MainForm.h"
#include "ui/Splash.h"
#include "ui/UiServices.h"

#include <QFile>
#include <QTabWidget>
#include <memory>
#include <optional>

class UiTest : public DocumentTest {
protected:
    static constexpr QRect TestScreen{0, 0, 1280, 1024};

    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(home("runtime")));
        QFile::setPermissions(home("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home("runtime")));
        UiServices().ScreenRect = [] { return TestScreen; };
        FormSettings = ZelSettings();
        m_boxes.emplace();
        // The shell tests run in German whatever the machine's locale: the language files beside the test
        // programs are found only by a test that points the localisation at them.
        TLocalisation::Instance().SetFolder(home(QStringLiteral("program")));
    }
    void TearDown() override {
        freeMainForm();
        m_splash.reset();
        m_boxes.reset();
        FormSettings = nullptr;
        UiServices().ScreenRect = {};
        DocumentTest::TearDown();
    }

    RecordingMessageBoxService& boxes() { return **m_boxes; }

    // A drawing file with one empty drawing layer at path (made absolute below the home when relative).
    QString writeDrawing(const QString& name) {
        const QString path = QFileInfo(name).isAbsolute() ? name : home(QStringLiteral("files/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
        document->GetDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        document->SaveToFile(path);
        return path;
    }

    // A drawing file whose text names a class that no reader knows (made absolute as above).
    QString writeBrokenDrawing(const QString& name) {
        const QString path = QFileInfo(name).isAbsolute() ? name : home(QStringLiteral("files/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("object TLZelDraft\n  object Drawing: TLZelLayer\n    object TLNoSuchShape\n    end\n"
                       "  end\nend\n");
        return path;
    }

    // The main window, bound to ZelMainForm as the program binds it and freed by the fixture; splash may be
    // null.
    TZelMainForm* createMainForm(const QStringList& arguments = {}, TSplashForm* splash = nullptr) {
        m_mainFormBinding.reset();
        m_mainForm.reset(TBaseForm::Create<TZelMainForm>(splash, arguments));
        m_mainFormBinding.emplace(ZelMainForm, m_mainForm.get());
        return m_mainForm.get();
    }
    // Frees the main window; ZelMainForm is null again.
    void freeMainForm() {
        m_mainFormBinding.reset();
        m_mainForm.reset();
    }
    // The main window at a size that shows every control, shown on the screen.
    TZelMainForm* createShownMainForm() {
        TZelMainForm* window = createMainForm();
        window->resize(1200, 900);
        window->show();
        return window;
    }
    TSplashForm* createSplash() {
        m_splash = std::make_unique<TSplashForm>();
        return m_splash.get();
    }
    QStringList tabCaptions() const {
        QStringList captions;
        for (int i = 0; i < m_mainForm->TabCount(); ++i)
            captions.append(m_mainForm->CadFilesPageControl()->tabText(i));
        return captions;
    }

    std::optional<RecordingMessageBoxService::Installation> m_boxes;
    std::unique_ptr<TZelMainForm> m_mainForm;
    std::optional<TScopedValue<TZelMainForm*>> m_mainFormBinding;
    std::unique_ptr<TSplashForm> m_splash;
};
