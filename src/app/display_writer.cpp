#include "app/display_writer.h"

#include "sources/file_kind.h"
#include "sources/picture_file.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace camar {
namespace {

namespace fs = std::filesystem;

constexpr double kVideoFps = 15.0;

std::string cannotWrite(const fs::path& file, int errorNumber) {
    return "cannot write '" + file.string() + "': " + std::strerror(errorNumber);
}

// Whether anything, a symbolic link included, is at `file`: what was there before the run is
// never removed.
bool nameTaken(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// Writes `bytes` to `file`, checking every write and the close; a file that fails is removed
// when this write made it.
bool writeFile(const fs::path& file, const std::vector<uchar>& bytes, std::string& error) {
    // A FIFO among a folder's pictures would hold the run up for ever.
    if (const std::string notFile = notRegularFile(file); !notFile.empty()) {
        error = "cannot write '" + file.string() + "': " + notFile;
        return false;
    }
    const bool existed = nameTaken(file);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = cannotWrite(file, errno);
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            failure = errno;
        }
    }
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    error = cannotWrite(file, failure);
    std::error_code ec;
    if (!existed) fs::remove(file, ec);
    return false;
}

bool writePng(const fs::path& file, const cv::Mat& picture, std::string& error) {
    std::vector<uchar> bytes;
    try {
        if (!cv::imencode(".png", picture, bytes)) bytes.clear();
    } catch (const cv::Exception&) {
        bytes.clear();
    }
    if (bytes.empty()) {
        error = "cannot encode the picture for '" + file.string() + "'";
        return false;
    }
    return writeFile(file, bytes, error);
}

// Whether `file` can be created, or written when it exists; leaves it as it was.
bool canCreate(const fs::path& file, std::string& error) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (existed ? 0 : O_EXCL), 0666);
    if (fd < 0) {
        error = cannotWrite(file, errno);
        return false;
    }
    ::close(fd);
    if (!existed) fs::remove(file, ec);
    return true;
}

// Removes the folders in `made` (deepest first) that are empty.
void removeEmptyFolders(const std::vector<fs::path>& made) {
    std::error_code ignored;
    for (const fs::path& p : made) fs::remove(p, ignored);
}

// Creates `folder` and checks that a file can be made in it; `made` receives the folders it
// created, deepest first. On failure removes them again.
bool makeOutputFolder(fs::path folder, std::vector<fs::path>& made, std::string& error) {
    if (!folder.has_filename()) folder = folder.parent_path();
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        made.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder '" + folder.string() + "': " + ec.message();
        removeEmptyFolders(made);
        return false;
    }
    std::string probe = (folder / ".camar-write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write into folder '" + folder.string() + "': " + std::strerror(errno);
        removeEmptyFolders(made);
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

}  // namespace

std::unique_ptr<DisplayWriter> DisplayWriter::open(const std::string& name, std::string& error) {
    const fs::path path(name);
    const std::string ext = lowerCaseEnding(path);
    std::error_code ec;
    // Opening a FIFO for writing would wait for a reader, for ever when none comes.
    if (const std::string notFile = notRegularFile(path); !notFile.empty()) {
        error = "cannot write '" + name + "': " + notFile;
        return nullptr;
    }
    if (ext == ".png" || ext == ".mp4" || ext == ".avi") {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, ec)) {
            error = "cannot write '" + name + "': no folder '" + folder.string() + "'";
            return nullptr;
        }
        if (fs::is_directory(path, ec)) {
            error = "cannot write '" + name + "': it is a folder";
            return nullptr;
        }
        const bool existed = nameTaken(path);
        if (!canCreate(path, error)) return nullptr;
        const Kind kind = ext == ".png" ? Kind::Png : Kind::Video;
        std::unique_ptr<DisplayWriter> writer(new DisplayWriter(kind, path));
        writer->existed = existed;
        return writer;
    }
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        error = "cannot write pictures into '" + name + "': it is a file (give a .png, .mp4 or .avi name or a folder)";
        return nullptr;
    }
    std::vector<fs::path> made;
    if (!makeOutputFolder(path, made, error)) return nullptr;
    std::unique_ptr<DisplayWriter> writer(new DisplayWriter(Kind::Folder, path));
    writer->madeFolders = std::move(made);
    return writer;
}

DisplayWriter::~DisplayWriter() {
    // A PNG is written only by finish(), which removes it when it fails; the pictures of a
    // folder are each complete and stay.
    if (finished) return;
    removeEmptyFolders(madeFolders);
    if (!video.isOpened()) return;
    video.release();
    std::error_code ec;
    if (!existed) fs::remove(path, ec);
}

bool DisplayWriter::write(int frame, const cv::Mat& display, std::string& error) {
    switch (kind) {
        case Kind::Png:
            display.copyTo(last);
            return true;
        case Kind::Folder: {
            char name[32];
            std::snprintf(name, sizeof name, "%06d.png", frame);
            return writePng(path / name, display, error);
        }
        case Kind::Video:
            if (!video.isOpened()) {
                const int fourcc = lowerCaseEnding(path) == ".avi" ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G')
                                                                   : cv::VideoWriter::fourcc('m', 'p', '4', 'v');
                videoSize = display.size();
                if (!video.open(path.string(), cv::CAP_FFMPEG, fourcc, kVideoFps, videoSize)) {
                    error = "cannot write '" + path.string() + "': the video writer does not open";
                    return false;
                }
            }
            if (display.size() == videoSize) {
                video.write(display);
            } else {
                cv::Mat resized;
                cv::resize(display, resized, videoSize);
                video.write(resized);
            }
            ++videoFrames;
            return true;
    }
    return true;
}

bool DisplayWriter::finishVideo(std::string& error) {
    video.release();
    // The writer does not report failed writes (a full disk, say): a video is complete when it
    // reads back with every frame, the last one included.
    cv::VideoCapture check(path.string(), cv::CAP_FFMPEG);
    bool complete = check.isOpened() && static_cast<int>(check.get(cv::CAP_PROP_FRAME_COUNT)) == videoFrames;
    if (complete) {
        cv::Mat lastFrame;
        complete = check.set(cv::CAP_PROP_POS_FRAMES, videoFrames - 1) && check.read(lastFrame) && !lastFrame.empty();
    }
    check.release();
    if (complete) return true;
    error = "cannot write '" + path.string() + "': the video does not read back complete (is the disk full?)";
    std::error_code ec;
    if (!existed) fs::remove(path, ec);
    return false;
}

bool DisplayWriter::finish(std::string& error) {
    switch (kind) {
        case Kind::Folder:
            finished = true;
            return true;
        case Kind::Png:
            if (last.empty()) {
                error = "no picture was drawn; nothing written to '" + path.string() + "'";
                return false;
            }
            finished = writePng(path, last, error);
            return finished;
        case Kind::Video:
            if (videoFrames == 0) {
                error = "no picture was drawn; nothing written to '" + path.string() + "'";
                return false;
            }
            finished = finishVideo(error);
            return finished;
    }
    return false;
}

}  // namespace camar
