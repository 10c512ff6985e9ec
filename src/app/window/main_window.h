#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QSettings;

namespace camar {

// What `camar` without a command is asked to do: run the main window, whose On button opens
// `source` (see openFrameSource), or answer at once without a window.
struct WindowOptions {
    enum class Action { Run, Help, Version, ListCameras };
    Action action = Action::Run;
    std::string source = "0";
};

// Reads the arguments of the window: --source SRC, -h/--help, --version, --list-cameras (the
// first of help, version and the camera list given wins over the others and over the window),
// and Qt's own options (-platform, -style, -qwindowgeometry, ...), accepted here and left in
// the arguments for the application object to take. On a bad argument returns empty and says
// why in one line in `error`.
std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error);

// The window's remembered choices: QSettings of organisation and application "camar", kept in
// ~/.config/camar/camar.conf ($XDG_CONFIG_HOME/camar/camar.conf when that is set), with the
// defaults QSettings also reads (~/.config/camar.conf, and both under each $XDG_CONFIG_DIRS
// folder, /etc/xdg by default). When one of those paths is a FIFO, a device or a socket (see
// notRegularFile) none is read and nothing is written: the settings start empty, so the window
// starts with the stored defaults, the run's choices are kept in memory only, and `err` gets
// one line naming that path.
std::unique_ptr<QSettings> openWindowSettings(std::ostream& err);

// The usage and the options of the window and the command, for --help.
std::string windowHelpText();

// Runs the program with its window until the window closes: makes the display object, then the
// application object (which takes Qt's own options out of `argv`) and the main window. Returns
// the exit status; a window that cannot be built is shown as an error and gives 1.
int runMainWindow(int& argc, char** argv, const WindowOptions& options);

}  // namespace camar
