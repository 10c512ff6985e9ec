/*
 * Finds cameras by listing the videoN nodes of a folder, opening each and asking its driver what
 * it can do. videoNodes works from names alone and leaves `name` empty; listVideoCaptureDevices
 * fills it in for the nodes that capturesVideo accepts.
 */
#include "sources/video_devices.h"

#include "sources/whole_number.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace camar {
namespace {

// N of "videoN", or -1 for any other name.
int nodeIndex(const std::string& name) {
    constexpr std::string_view kPrefix = "video";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return -1;
    // "video" alone leaves an empty text and "video1a" one that is not all digits; both give -1.
    return parseWholeNumber(std::string_view(name).substr(kPrefix.size())).value_or(-1);
}

}  // namespace

std::vector<VideoDevice> videoNodes(const std::string& folder) {
    std::vector<VideoDevice> nodes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const int index = nodeIndex(entry.path().filename().string());
        if (index >= 0) nodes.push_back({entry.path().string(), index, {}});
    }
    // Sorted by number, so video10 follows video2.
    std::sort(nodes.begin(), nodes.end(), [](const VideoDevice& a, const VideoDevice& b) { return a.index < b.index; });
    return nodes;
}

bool capturesVideo(std::uint32_t capabilities, std::uint32_t deviceCaps) {
    // `capabilities` covers the physical device as a whole, so a metadata node of a camera would
    // seem to capture if `deviceCaps` were ignored.
    const std::uint32_t node = (capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? deviceCaps : capabilities;
    return (node & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

std::vector<VideoDevice> listVideoCaptureDevices(const std::string& folder) {
    std::vector<VideoDevice> devices;
    for (VideoDevice& node : videoNodes(folder)) {
        // Non-blocking: a device another program holds answers the query without waiting.
        const int fd = ::open(node.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability caps{};
        const bool answered = ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
        ::close(fd);
        if (!answered || !capturesVideo(caps.capabilities, caps.device_caps)) continue;
        const auto* card = reinterpret_cast<const char*>(caps.card);
        // The length is bounded by the field, so a name that fills it without a terminating zero
        // is not read past its end.
        node.name.assign(card, strnlen(card, sizeof caps.card));
        devices.push_back(std::move(node));
    }
    return devices;
}

}  // namespace camar
