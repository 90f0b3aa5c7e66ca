#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs headless with a real application object, so fonts, pixmaps and widgets work, and
// registers the readable classes as the program does at start-up.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
