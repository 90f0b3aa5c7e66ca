#pragma once

// What a read of drawing text met besides the objects it built, for the caller to judge the text by.

#include <QString>

struct ReadOutcome {
    // The text holds a header or an object block; a text without one is no drawing text.
    bool foundBlock = false;
    // The text ended inside a header or object block that never reached its "END": a text cut short.
    // What was read up to there stays read.
    bool endedInsideBlock = false;
    // The last line taken: its 1-based number and its text, trimmed.
    int lastLineNumber = 0;
    QString lastLine;
};
