#pragma once

namespace camar {

// The switches of the frame loop: first one per option check box of the main window, named
// after those boxes, whose defaults are the boxes' stored states (every stage on except the
// flip); then the tracking options beyond them, all off by default. Any of them on also lets
// marks fill the frame and judges them by the ring test (see runTick).
struct TickOptions {
    bool CBBinary = true;        // binarise; off shows the camera frame as captured
    bool CBVFlip = false;        // flip the frame upside down before anything else
    bool CBLabeling = true;      // label the regions; off shows the Otsu-binarised grey frame
    bool CBNoise = true;         // drop regions of implausible size
    bool CBFindMark = true;      // test the regions for being a mark
    bool CBMarkTracking = true;  // track the first mark; off shows the diagnostic view
    bool CBMV = true;            // warp the overlay onto the mark; off annotates its corners
    int CBoxSource = 0;          // overlay source: 1 is the user picture, anything else the animation

    bool refine = false;       // corners at sub-pixel precision from the grey frame (refineMarkCorners)
    bool adaptive = false;     // binarise against the local mean (thresholdLocally), not Otsu's level
    bool steady = false;       // filter the corners over time and hold a missed mark (steadyMarks)
    bool allMarks = false;     // every mark found gets the overlay or the annotation, not the first only
    bool occlusion = false;    // what covers a mark (a finger) stays in front of the overlay (coverMarks)
    bool holdThrough = false;  // a mark followed into a tick in which a finger hides part of its frame
                               // is looked for where it was (holdMarkThrough)
};

}  // namespace camar
