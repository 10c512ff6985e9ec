#pragma once

#include <filesystem>
#include <string>

namespace camar::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the
// end of the scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    const std::filesystem::path& get() const { return path; }

private:
    std::filesystem::path path;
};

// Makes a FIFO (a named pipe) at `path`, with nothing at its other end: opening it waits for
// ever, which is what the program must never do with a name it is given.
void makeFifo(const std::filesystem::path& path);

// Makes `folder` the working folder for the scope, where the program looks for "zem.jpg" and
// "start.jpg"; the previous one is restored at the end.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous;
};

}  // namespace camar::test
