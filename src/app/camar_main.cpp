/*
 * Picks what the program does from its first argument. A command's name hands the remaining
 * arguments to that command before the window's options are parsed, so the two sets of options
 * never mix; otherwise the parsed action decides. Output goes to `out`, complaints to `err`, and
 * the result is the exit status.
 */
#include "app/camar_main.h"

#include "app/command_line.h"
#include "app/commands/mark_command.h"
#include "app/commands/process_command.h"
#include "app/window/main_window.h"
#include "sources/video_devices.h"

#include <ostream>
#include <string>
#include <vector>

namespace camar {
namespace {

// Finding no device still counts as success; the note goes to `err` so that `out` holds device
// lines only.
int listCameras(std::ostream& out, std::ostream& err) {
    const std::vector<VideoDevice> devices = listVideoCaptureDevices();
    for (const VideoDevice& device : devices) out << device.path << '\t' << device.name << '\n';
    if (devices.empty()) err << "camar: " << CommandLine::tr("no video capture device found").toStdString() << '\n';
    return out.flush() ? 0 : 1;
}

}  // namespace

int runCamar(int& argc, char** argv, std::ostream& out, std::ostream& err, Terminals terminals) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "process") {
        return runProcessCommand({args.begin() + 1, args.end()}, out, err, terminals);
    }
    if (!args.empty() && args.front() == "mark") return runMarkCommand({args.begin() + 1, args.end()}, out, err);
    std::string error;
    const auto options = parseWindowOptions(args, error);
    if (!options) {
        // The message can quote an argument that is not valid UTF-8, so it is made readable before
        // it is printed.
        err << "camar: " << readableLine(error) << CommandLine::tr(" (camar --help lists the options)").toStdString()
            << '\n';
        return 2;
    }
    switch (options->action) {
        case WindowOptions::Action::Help:
            out << windowHelpText();
            break;
        case WindowOptions::Action::Version:
            out << versionLine() << '\n';
            break;
        case WindowOptions::Action::ListCameras:
            return listCameras(out, err);
        case WindowOptions::Action::Run:
            return runMainWindow(argc, argv, *options);
    }
    // Flushing here lets a failed write, such as to a full disk, show up as status 1.
    return out.flush() ? 0 : 1;
}

}  // namespace camar
