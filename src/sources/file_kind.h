#pragma once

#include <filesystem>
#include <string>

namespace camar {

// What stands at a path a user names when it is neither a regular file nor a folder, in words
// for a message: "not a regular file (a FIFO)", and likewise "(a character device)", "(a block
// device)", "(a socket)". Empty for a regular file, a folder or nothing at all; a symbolic
// link counts as what it points to. It is asked before the path is opened: opening a FIFO
// waits for its other end, for ever when none comes, and a device reads or takes bytes
// without end, so the program refuses such paths as inputs, outputs and settings.
std::string notRegularFile(const std::filesystem::path& path);

}  // namespace camar
