/*
 * Runs the window's tick over a frame source and turns what happens into output and an exit
 * status. Options, picture, source and writer are settled before the first tick, and a refusal of
 * one of them exits with 2. A frame then goes from the source through runTick, with one
 * OverlayState shared by all ticks, and the result goes to the JSON stream and the writer. After
 * the loop the source is released, the stream flushed and the writer finished, in that order,
 * before the times are reported.
 */
#include "app/commands/process_command.h"

#include "app/command_line.h"
#include "app/commands/process_options.h"
#include "app/commands/progress_line.h"
#include "app/commands/tick_json.h"
#include "app/display_writer.h"
#include "app/overlay_loading.h"
#include "sources/frame_source.h"
#include "sources/open_frame_source.h"
#include "vision/tick.h"

#include <opencv2/core/utils/logger.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <ostream>

namespace camar {
namespace {

constexpr const char* kPrefix = "camar process: ";
constexpr const char* kDefaultPicture = "zem.jpg";
constexpr const char* kCannotWriteOut = "cannot write to standard output\n";

// The value at rank ceil(p * n) of the sorted times (nearest rank).
double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    // With ten times, p = 0.5 gives rank 5 (index 4) and p = 0.95 gives ceil(9.5) = 10, the
    // largest. The bounds keep the rank within 1 and the number of times, so the index stays
    // inside the vector.
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p * static_cast<double>(sorted.size()))));
    return sorted[std::min(rank, sorted.size()) - 1];
}

void reportTimes(std::ostream& err, const std::vector<double>& milliseconds) {
    char line[128];
    std::snprintf(line, sizeof line, "%zu ticks, median %.3f ms, 95th percentile %.3f ms", milliseconds.size(),
                  percentile(milliseconds, 0.5), percentile(milliseconds, 0.95));
    err << kPrefix << line << '\n';
}

// The run itself; exceptions are left to runProcessCommand.
int runProcess(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Terminals terminals) {
    std::string error;
    const auto options = parseProcessOptions(args, error);
    if (!options) {
        err << kPrefix << readableLine(error)
            << CommandLine::tr(" (camar process --help lists the options)").toStdString() << '\n';
        return 2;
    }
    if (options->help) {
        out << processHelpText();
        return out.flush() ? 0 : 1;
    }

    OverlayState overlay;
    if (options->picture) {
        overlay.picture = loadUserPicture(*options->picture, error);
        if (overlay.picture.empty()) {
            err << kPrefix << "cannot read picture: " << readableLine(error) << '\n';
            return 2;
        }
    } else {
        // Unlike a picture named with --picture, the default one may be absent: the result is not
        // checked and the run goes on.
        overlay.picture = loadUserPicture(kDefaultPicture, error);
    }
    if (!loadAnimationFrames(overlay)) {
        err << kPrefix << "the animation frames are missing from the program\n";
        return 1;
    }

    // Opened before the writer, so a source that is refused leaves no output file or folder
    // behind.
    const auto source = openFrameSource(options->input, error);
    if (!source) {
        err << kPrefix << readableLine(error) << '\n';
        return 2;
    }
    std::unique_ptr<DisplayWriter> writer;
    if (options->out) {
        writer = DisplayWriter::open(*options->out, error);
        if (!writer) {
            err << kPrefix << readableLine(error) << '\n';
            return 2;
        }
    }
    err << kPrefix << describeSource(source->info()) << '\n';

    // A --frames count takes precedence over the source's own length. With neither, the loop runs
    // until query() gives no more frames.
    const std::optional<int> limit = options->frames ? options->frames : source->naturalLength();
    std::vector<double> times;
    // Held in an optional so that reset() erases the row through the destructor; do this before
    // writing a message to err, or the two share a row. An exception erases it too, as unwinding
    // ends before the handlers in runProcessCommand print.
    std::optional<ProgressLine> progressLine;
    if (terminals.err && !(options->json && terminals.out)) progressLine.emplace(err, limit);
    const auto begun = std::chrono::steady_clock::now();
    cv::Mat frame;
    for (int n = 0; !limit || n < *limit; ++n) {
        if (!source->query(frame)) break;
        // The tick times cover runTick alone. The progress rate counts from `begun`, so it
        // includes reading and writing as well.
        const auto start = std::chrono::steady_clock::now();
        const TickResult result = runTick(frame, options->tick, overlay);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // Catches a write that has already failed; lines still in the stream's buffer are checked
        // by the flush after the loop.
        if (options->json && !(out << tickJson(n, result, overlay.frameNo, options->tick) << '\n')) {
            progressLine.reset();
            err << kPrefix << kCannotWriteOut;
            return 1;
        }
        // The tick number is passed on, not a count of pictures, so a folder has gaps: ticks 0 and
        // 2 drawn give 000000.png and 000002.png.
        if (writer && result.drawn && !writer->write(n, result.display, error)) {
            progressLine.reset();
            err << kPrefix << readableLine(error) << '\n';
            return 1;
        }
        if (progressLine) progressLine->update(n + 1, std::chrono::duration<double>(end - begun).count());
    }
    progressLine.reset();
    // Taken before release() but reported last, so the output is finished with the frames that did
    // arrive.
    const std::string sourceFailure = source->failure();
    source->release();
    if (!out.flush()) {
        err << kPrefix << kCannotWriteOut;
        return 1;
    }
    // A .png is written only here, and a video is checked here. Returning earlier leaves the
    // writer unfinished, and its destructor then removes a video that this run created.
    if (writer && !writer->finish(error)) {
        err << kPrefix << readableLine(error) << '\n';
        return 1;
    }
    reportTimes(err, times);
    if (!sourceFailure.empty()) {
        err << kPrefix << readableLine(sourceFailure) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int runProcessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Terminals terminals) {
    // The library's own diagnostics would break the promise of one clear line per failure.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    // A closed standard output is then a failed write, reported as one, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    // Running out of memory, inside the image library or out of it, ends the run with one line;
    // an output begun is removed on the way out.
    try {
        return runProcess(args, out, err, terminals);
    } catch (const cv::Exception& e) {
        // OpenCV reports its own failed allocations as a cv::Exception with StsNoMem, not as
        // std::bad_alloc, so both handlers are needed.
        err << kPrefix << (e.code == cv::Error::StsNoMem ? "out of memory: " : "failed: ") << e.err << '\n';
    } catch (const std::bad_alloc&) {
        err << kPrefix << "out of memory\n";
    }
    return 1;
}

}  // namespace camar
