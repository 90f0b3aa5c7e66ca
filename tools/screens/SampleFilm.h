#pragma once

// zel-screens film: a sample drawing opened in the real main window and simulated as the user runs it, one
// picture per FrameMilliseconds of simulated time, "frame-0001.png" onwards, FrameSize each. The run is
// stepped by the tool, not by the clock, so two films of the same sample are the same picture for picture.
//
// What the user does during the run depends on the sample: in sample 01 the push button of valve 1S1 is held
// and let go again and again, so the cylinder goes out and back; in sample 09 start button S1 is pressed,
// so the GRAFCET chart runs its sequence. Other samples run without a hand on them.

#include <QSize>
#include <QString>

struct FilmRequest {
    QString sample;
    int seconds = 0;
    QString outFolder;
};

class SampleFilm {
public:
    static constexpr int FrameMilliseconds = 40;
    static constexpr QSize FrameSize{640, 480};

    // Raises ScreensError when the sample cannot be opened or run or a picture cannot be written.
    static void Make(const QString& programFolder, const FilmRequest& request);
};
