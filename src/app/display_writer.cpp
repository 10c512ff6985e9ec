#include "app/display_writer.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace camar {
namespace {

constexpr double kVideoFps = 15.0;

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool writePng(const std::filesystem::path& file, const cv::Mat& picture, std::string& error) {
    bool written = false;
    try {
        written = cv::imwrite(file.string(), picture);
    } catch (const cv::Exception&) {
        written = false;
    }
    if (!written) error = "cannot write '" + file.string() + "'";
    return written;
}

}  // namespace

std::unique_ptr<DisplayWriter> DisplayWriter::open(const std::string& name, std::string& error) {
    const std::filesystem::path path(name);
    const std::string ext = lowerExtension(path);
    std::error_code ec;
    if (ext == ".png" || ext == ".mp4" || ext == ".avi") {
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        if (!std::filesystem::is_directory(folder, ec)) {
            error = "cannot write '" + name + "': no folder '" + folder.string() + "'";
            return nullptr;
        }
        if (std::filesystem::is_directory(path, ec)) {
            error = "cannot write '" + name + "': it is a folder";
            return nullptr;
        }
        const Kind kind = ext == ".png" ? Kind::Png : Kind::Video;
        return std::unique_ptr<DisplayWriter>(new DisplayWriter(kind, path));
    }
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)) {
        error = "cannot write pictures into '" + name + "': it is a file (give a .png, .mp4 or .avi name or a folder)";
        return nullptr;
    }
    return std::unique_ptr<DisplayWriter>(new DisplayWriter(Kind::Folder, path));
}

bool DisplayWriter::write(int frame, const cv::Mat& display, std::string& error) {
    switch (kind) {
        case Kind::Png:
            display.copyTo(last);
            return true;
        case Kind::Folder: {
            std::error_code ec;
            std::filesystem::create_directories(path, ec);
            if (ec) {
                error = "cannot create folder '" + path.string() + "': " + ec.message();
                return false;
            }
            char name[32];
            std::snprintf(name, sizeof name, "%06d.png", frame);
            return writePng(path / name, display, error);
        }
        case Kind::Video:
            if (!video.isOpened()) {
                const int fourcc = lowerExtension(path) == ".avi" ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G')
                                                                  : cv::VideoWriter::fourcc('m', 'p', '4', 'v');
                videoSize = display.size();
                if (!video.open(path.string(), fourcc, kVideoFps, videoSize)) {
                    error = "cannot write video '" + path.string() + "'";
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
            return true;
    }
    return true;
}

bool DisplayWriter::finish(std::string& error) {
    if (kind == Kind::Video) {
        video.release();
        return true;
    }
    if (kind != Kind::Png) return true;
    if (last.empty()) {
        error = "no picture was drawn; nothing written to '" + path.string() + "'";
        return false;
    }
    return writePng(path, last, error);
}

}  // namespace camar
