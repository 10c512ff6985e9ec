/*
 * Reads the user's picture from disk and decodes the built-in animation frames out of the Qt
 * resources into the overlay state.
 */
#include "app/overlay_loading.h"

#include "sources/picture_file.h"

#include <QFile>

#include <opencv2/imgcodecs.hpp>

#include <string>

// The resources live in this static library; naming them here keeps the linker from dropping
// them.
static void initFrameResources() { Q_INIT_RESOURCE(frames); }

namespace camar {

cv::Mat loadUserPicture(const std::string& path, std::string& error) {
    return readPicture(path, cv::IMREAD_COLOR, error);
}

bool loadAnimationFrames(OverlayState& state) {
    initFrameResources();
    bool complete = true;
    for (int k = 1; k <= OverlayState::kFrameCount; ++k) {
        QFile file(QString(":/JPG/JPG%1").arg(k));
        cv::Mat decoded;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // This Mat borrows the bytes without copying them, so it must not outlive `bytes`; the
            // decoded image has its own memory.
            const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8UC1, const_cast<char*>(bytes.constData()));
            decoded = cv::imdecode(raw, cv::IMREAD_COLOR);
        }
        // A failed open or decode leaves a 0 x 0 Mat, which fails this test too, so slot k - 1
        // gets either a full frame or an empty one.
        const bool fits = decoded.rows == OverlayState::kFrameSide && decoded.cols == OverlayState::kFrameSide;
        if (!fits) complete = false;
        state.frames[static_cast<std::size_t>(k - 1)] = fits ? decoded : cv::Mat();
    }
    return complete;
}

}  // namespace camar
