#pragma once

#include "sources/frame_source.h"

#include <functional>
#include <memory>

namespace camar {

// Reads a frame source on a thread of its own, so that a source that does not answer (a stream
// that never sends a byte, a camera that hangs) never holds up the thread that shows the frames.
//
// The worker opens the source, reads one frame at once (a grab, then a query: the frame of the
// query is kept), and reads the next one each time the kept frame is taken. The frames handed
// out are therefore the frames the source would give if read in the caller's place, each taken
// frame having been read right after the previous take.
//
// Destroying the reader never waits for the source: a worker between calls releases the source
// and ends before the destructor returns; a worker inside a call of the source (an open or a
// read that hangs) is left to finish it, then releases the source and ends on its own.
class SourceReader {
public:
    using Opener = std::function<std::unique_ptr<FrameSource>()>;
    // Told once, on the worker thread, whether the source opened. Never told once the reader
    // has been destroyed.
    using OpenReport = std::function<void(bool opened)>;

    // Starts the worker, which calls `open` (null: no source) and then `report`. An exception
    // from `open` counts as no source; one from a read as no frame.
    SourceReader(Opener open, OpenReport report);
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Moves the frame read since the last take into `frame` and has the worker read the next.
    // False, with `frame` unchanged, while no frame is there: still opening, still reading, or
    // the source gave none.
    bool takeFrame(cv::Mat& frame);

    // Blocks until the worker is between calls of the source or has ended, for callers that
    // can afford to wait on the source (tests, headless runs).
    void waitIdle();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

}  // namespace camar
