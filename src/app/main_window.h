#pragma once

#include <optional>
#include <string>
#include <vector>

namespace camar {

// What `camar` without a command is asked to do: run the main window, whose On button opens
// `source` (see openFrameSource).
struct WindowOptions {
    std::string source = "0";
};

// Reads the arguments of the window: none, or --source SRC. On a bad argument returns empty and
// says why in one line in `error`.
std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kWindowUsage = "camar [--source SRC]";

// Runs the program with its window until the window closes: makes the display object, then the
// application object and the main window. Returns the exit status; a window that cannot be
// built is shown as an error and gives 1.
int runMainWindow(int& argc, char** argv, const WindowOptions& options);

}  // namespace camar
