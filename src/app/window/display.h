#pragma once

#include "app/window/cvv_image.h"
#include "app/window/source_reader.h"
#include "vision/overlay_state.h"

#include <memory>

namespace camar {

// The program's one display object, Display: the display buffer the frame loop copies every
// finished picture into and draws from (the CvvImage part), the camera while it runs, and what
// the overlay reads (the OverlayState part: the user picture, the animation frames, the number
// of the frame shown last). It is made before the application object and any window, and lives
// until the program ends.
class TM : public CvvImage, public OverlayState {
public:
    // Loads the user picture from "zem.jpg" in the working folder, as three-channel colour;
    // without a readable file there is none and the overlay uses the animation. The animation
    // frames stay empty until the main window loads them; frameNo is 0 and there is no camera.
    TM();

    // The workers of cameras let go while they were inside a call of the camera; joined when
    // the display object goes, at the end of the program, after the camera.
    ReaderWorkers workers;
    // The camera ("capture"), read on a thread of its own: there from the moment it is asked
    // to open until it is stopped, null while it is stopped.
    std::unique_ptr<SourceReader> capture;
};

}  // namespace camar
