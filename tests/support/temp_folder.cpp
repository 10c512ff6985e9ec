/*
 * Ties file system state to object lifetime: constructors set it up and throw on failure, while
 * destructors undo it through the error_code overloads, so a failed cleanup does not throw.
 */
#include "temp_folder.h"

#include <opencv2/core.hpp>

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace camar::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test binaries running in parallel, the counter separates folders
    // within one process.
    path = std::filesystem::temp_directory_path() /
           cv::format("camar-test-%d-%d", static_cast<int>(::getpid()), counter++);
    // Process ids are reused, so an earlier run may have left files here.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void makeFifo(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::filesystem::filesystem_error("mkfifo", path, std::error_code(errno, std::generic_category()));
    }
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
}

}  // namespace camar::test
