#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace camar {

// A Video4Linux device that captures video: its node, the camera index the program opens it
// by (N of /dev/videoN) and the name its driver gives it.
struct VideoDevice {
    std::string path;
    int index = 0;
    std::string name;
};

// The nodes named videoN in `folder`, in the order of N; other names are skipped.
std::vector<VideoDevice> videoNodes(const std::string& folder);

// Whether a device of these capabilities (the fields of the same names that VIDIOC_QUERYCAP
// answers) captures video, in one plane or several. `deviceCaps` describes the node itself
// and counts when `capabilities` holds V4L2_CAP_DEVICE_CAPS; otherwise `capabilities` does.
// A node with metadata or output alone, such as a camera's second node, does not.
bool capturesVideo(std::uint32_t capabilities, std::uint32_t deviceCaps);

// The video capture devices among the nodes of `folder`, each named by its driver, in the
// order of their indexes. A node that cannot be opened or does not answer the capability
// query (busy, no permission, not a device) is left out; nothing found is an empty list.
std::vector<VideoDevice> listVideoCaptureDevices(const std::string& folder = "/dev");

}  // namespace camar
