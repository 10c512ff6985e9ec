/*
 * Checks the finding and filtering of video device nodes without a camera: plain files in a
 * temporary folder take the place of device nodes, and the capability decision is tested apart, on
 * bare flag words.
 */
#include "sources/video_devices.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <fstream>

namespace camar {
namespace {

TEST(VideoDevices, NodesInTheOrderOfTheirNumbers) {
    const test::TempFolder folder;
    // Only "video" followed by digits alone counts, so a sign, a letter or a missing number rules
    // a name out. Sorted as text, video10 would come before video2; by number it comes last.
    for (const char* name :
         {"video10", "video2", "video0", "videox", "video", "video1a", "video+3", "video-0", "media0", "vbi0"}) {
        std::ofstream(folder / name) << "";
    }
    std::vector<std::pair<std::string, int>> found;
    for (const VideoDevice& node : videoNodes(folder.get().string())) {
        found.emplace_back(node.path, node.index);
    }
    const std::vector<std::pair<std::string, int>> expected{
        {(folder / "video0").string(), 0}, {(folder / "video2").string(), 2}, {(folder / "video10").string(), 10}};
    EXPECT_EQ(found, expected);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(videoNodes((folder / "missing").string()).empty());
}

// Files that are no devices do not answer the capability query and are left out.
TEST(VideoDevices, NodesThatAreNoDevicesAreLeftOut) {
    const test::TempFolder folder;
    std::ofstream(folder / "video0") << "not a device";
    EXPECT_TRUE(listVideoCaptureDevices(folder.get().string()).empty());
}

TEST(VideoDevices, OnlyVideoCaptureCounts) {
    struct Case {
        std::uint32_t capabilities, deviceCaps;
        bool captures;
    };
    // The second word decides only where the first holds V4L2_CAP_DEVICE_CAPS: without that flag a
    // 0 there is ignored, and with it a metadata node is refused although the first word includes
    // capture.
    const std::vector<Case> cases{
        {V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING, 0, true},
        {V4L2_CAP_VIDEO_CAPTURE_MPLANE, 0, true},
        {V4L2_CAP_VIDEO_OUTPUT, 0, false},
        // A camera's nodes share the device's capabilities; each node's own decide.
        {V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_DEVICE_CAPS, V4L2_CAP_VIDEO_CAPTURE, true},
        {V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_DEVICE_CAPS, V4L2_CAP_META_CAPTURE, false},
        {V4L2_CAP_VIDEO_M2M | V4L2_CAP_DEVICE_CAPS, V4L2_CAP_VIDEO_M2M, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capturesVideo(c.capabilities, c.deviceCaps), c.captures) << c.capabilities << " " << c.deviceCaps;
    }
}

}  // namespace
}  // namespace camar
