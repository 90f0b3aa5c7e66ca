#pragma once

// The boxes that the drawing layer's conversion commands show. The model only declares them; the program
// installs the real dialogs at start-up, and tests install a fake that answers and records. Without an
// installed service a command stops after its checks and shows nothing.

#include <QString>

class IConversionDialogs {
public:
    // An error box (mtError, one OK button) with message, whose lines are joined by CR LF.
    virtual void ShowError(const QString& message) = 0;

protected:
    virtual ~IConversionDialogs() = default;
};

// The installed service (not owned); empty when none.
IConversionDialogs* ConversionDialogs();
// Installs dialogs (empty uninstalls); the caller keeps it alive while it is installed.
void SetConversionDialogs(IConversionDialogs* dialogs);
