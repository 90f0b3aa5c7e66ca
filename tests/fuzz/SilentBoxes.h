#pragma once

// The message boxes of the fuzz targets: every box is answered at once (No to questions, Cancel to input
// boxes), so an input that makes the program ask or complain never waits for a user.

#include "ui/MessageBoxService.h"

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
