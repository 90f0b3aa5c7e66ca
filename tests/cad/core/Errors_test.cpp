#include "cad/core/Errors.h"

#include <gtest/gtest.h>

// The message shown for a failure is the whole message of the program's own exceptions (a quoted line
// may hold a NUL character) and what() of any other.
TEST(Errors, ExceptionMessageKeepsTheWholeMessageOfOwnExceptions) {
    const QString withNul = QStringLiteral("Fehler in Zeile 3: a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_EQ(ExceptionMessage(EZelError(withNul)), withNul);
    EXPECT_EQ(ExceptionMessage(std::runtime_error("Größe")), QStringLiteral("Größe"));
}
