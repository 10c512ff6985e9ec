/*
 * Checks the image buffer that copies an OpenCV picture and paints it onto a canvas. The first
 * test covers the pixel format and ownership of the copy, the second the stretching, the channel
 * order and the limits of the painted area, read back pixel by pixel from a bitmap.
 */
#include "app/window/cvv_image.h"
#include "platform/graphics/bitmap.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

TEST(CvvImage, CopyOfKeepsOrMakesColourAndOwnsItsPixels) {
    struct Case {
        int type;
        int desiredColor;
        int copiedType;
    };
    // A desired colour of -1 keeps the source type, while 8 gives three channels from one, three
    // or four.
    const Case cases[] = {
        {CV_8UC1, -1, CV_8UC1}, {CV_8UC3, -1, CV_8UC3}, {CV_8UC1, 8, CV_8UC3},
        {CV_8UC3, 8, CV_8UC3},  {CV_8UC4, 8, CV_8UC3},
    };
    for (const Case& c : cases) {
        cv::Mat image(3, 4, c.type, cv::Scalar(40, 40, 40, 255));
        CvvImage buffer;
        buffer.CopyOf(image, c.desiredColor);
        // Blanking the source after the copy would bring the mean below from 40 to 0 if the pixels
        // were shared.
        image.setTo(cv::Scalar::all(0));
        const cv::Mat& copy = buffer.GetImage();
        EXPECT_EQ(copy.type(), c.copiedType) << c.type << ' ' << c.desiredColor;
        EXPECT_EQ(copy.size(), cv::Size(4, 3));
        EXPECT_EQ(cv::mean(copy)[0], 40) << "a copy, looking the same";
    }
}

TEST(CvvImage, DrawsStretchedIntoTheRectangle) {
    // Colour quarters, drawn into the top-left 20 x 20 of a 30 x 30 white bitmap.
    cv::Mat quarters(2, 2, CV_8UC3);
    // OpenCV stores blue, green, red, so {0, 0, 255} is red.
    quarters.at<cv::Vec3b>(0, 0) = {0, 0, 255};
    quarters.at<cv::Vec3b>(0, 1) = {0, 255, 0};
    quarters.at<cv::Vec3b>(1, 0) = {255, 0, 0};
    quarters.at<cv::Vec3b>(1, 1) = {0, 0, 0};
    TBitmap bitmap;
    bitmap.SetSize(30, 30);
    CvvImage buffer;
    buffer.DrawToHDC(bitmap.Canvas(), QRect(0, 0, 20, 20));
    EXPECT_EQ(test::pixelAt(bitmap.Image(), 5, 5), clWhite) << "an empty buffer draws nothing";

    buffer.CopyOf(quarters, -1);
    buffer.DrawToHDC(bitmap.Canvas(), QRect(0, 0, 20, 20));
    const QImage& drawn = bitmap.Image();
    // Each source pixel is stretched to 10 x 10, so red ends at (9, 9) and green starts at x = 10,
    // with no blending between them.
    EXPECT_EQ(test::pixelAt(drawn, 0, 0), clRed);
    EXPECT_EQ(test::pixelAt(drawn, 9, 9), clRed);
    EXPECT_EQ(test::pixelAt(drawn, 10, 0), clLime);
    EXPECT_EQ(test::pixelAt(drawn, 0, 19), clBlue);
    EXPECT_EQ(test::pixelAt(drawn, 19, 19), clBlack);
    EXPECT_EQ(test::pixelAt(drawn, 25, 25), clWhite);

    buffer.CopyOf(cv::Mat(1, 1, CV_8UC1, cv::Scalar(128)), -1);
    buffer.DrawToHDC(bitmap.Canvas(), QRect(20, 20, 10, 10));
    EXPECT_EQ(test::pixelAt(bitmap.Image(), 29, 29), clGray) << "grey is drawn as grey";
}

}  // namespace
}  // namespace camar
