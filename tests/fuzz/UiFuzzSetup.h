#pragma once

// The common start of the fuzz targets over the user interface's readers: a headless application that lives
// to the very end, the registered classes, and message boxes that are answered at once (No to questions,
// Cancel to input boxes), so an input that makes the program ask or complain never waits for a user.

#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "ui/MessageBoxService.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class SilentBoxes : public MessageBoxService {
public:
    QMessageBox::StandardButton Ask(QWidget*, const QString&, QMessageBox::StandardButtons) override {
        return QMessageBox::No;
    }
    void Inform(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString&) override {}
    void ShowPlainText(QWidget*, const QString&) override {}
    bool InputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
};

inline void InitialiseUiFuzzing(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: among the statics it would run QtSql's clean-up after QtSql's own statics are gone.
    new QApplication(*argc, *argv);
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    UiServices().MessageBoxes = std::make_shared<SilentBoxes>();
}

// Writes the fuzzer's input to path; false when the file cannot be written whole.
inline bool WriteFuzzInput(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    const auto length = static_cast<qsizetype>(size);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(data), length) == length;
}
