#pragma once
#include <QString>

// One advance of the photo slideshow over the courier archive, run at every
// tick of its timer. The archive is opened afresh each time, so couriers
// stored meanwhile join the sequence. The hidden position label carries the
// state from one tick to the next: the position last shown, "0" after the
// wrap-around tick.
struct SlideshowStep {
    enum Kind {
        Show,   // show the photo of `position`
        Wrap,   // the last record was shown: keep the picture, start again next time
        Empty,  // the archive holds no record: the slideshow ends
    };
    Kind kind = Empty;
    qint64 position = 0; // Show: the 1-based position to show
    QString label;       // the new text of the hidden position label

    // Throws ArchiveError when the archive cannot be opened or read.
    static SlideshowStep advance(const QString& positionLabel);
};
