#include "app/commands/process_command.h"
#include "support/oversized_picture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace camar {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

Outcome process(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run{runProcessCommand(args, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

int frameNoOf(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("\"frameNo\":(\\d+)\\}$")) ? std::stoi(m[1]) : -1;
}

// A light picture with one square mark in the middle.
std::string writeMarkPicture(const test::TempFolder& folder) {
    cv::Mat picture(480, 640, CV_8UC3, cv::Scalar::all(200));
    cv::rectangle(picture, cv::Rect(220, 140, 200, 200), cv::Scalar::all(0), cv::FILLED);
    cv::rectangle(picture, cv::Rect(260, 180, 120, 120), cv::Scalar::all(200), cv::FILLED);
    const std::string path = (folder / "mark.png").string();
    cv::imwrite(path, picture);
    return path;
}

TEST(ProcessCommand, RunsTheDemoWritingJsonAndPictures) {
    const test::TempFolder folder;
    const fs::path out = folder / "frames";
    const Outcome run = process({"--input", "demo", "--frames", "4", "--json", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    const std::regex line(
        R"(\{"frame":(\d+),"drawn":true,"regions":\[(\[-?\d+,-?\d+,\d+,\d+\],?)*\],"inner":\[\],)"
        R"("mark":\{"index":\d+,"rect":\[\d+,\d+,\d+,\d+\],"corners":\[(\[\d+,\d+\],?){4}\],"ordered":\[(\[\d+,\d+\],?){4}\]\},)"
        R"("frameNo":(\d+)\})");
    for (int n = 0; n < 4; ++n) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.lines[n], m, line)) << run.lines[n];
        EXPECT_EQ(std::stoi(m[1]), n);
        EXPECT_EQ(frameNoOf(run.lines[n]), n + 1);
        const cv::Mat written = cv::imread((out / cv::format("%06d.png", n)).string());
        EXPECT_EQ(written.size(), cv::Size(640, 480)) << n;
    }
    EXPECT_NE(run.err.find("4 ticks, median "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("95th percentile"), std::string::npos) << run.err;
}

TEST(ProcessCommand, OptionsShapeTheJson) {
    const Outcome tracking = process({"--input", "demo", "--frames", "1", "--json", "--set", "tracking=off"});
    ASSERT_EQ(tracking.status, 0);
    ASSERT_EQ(tracking.lines.size(), 1u);
    EXPECT_NE(tracking.lines[0].find("\"inner\":[["), std::string::npos) << tracking.lines[0];
    EXPECT_NE(tracking.lines[0].find("\"mark\":null"), std::string::npos);

    const Outcome annotated = process({"--input", "demo", "--frames", "1", "--json", "--set", "mv=off"});
    ASSERT_EQ(annotated.lines.size(), 1u);
    EXPECT_NE(annotated.lines[0].find("\"ordered\":null},\"frameNo\":0}"), std::string::npos) << annotated.lines[0];

    const Outcome plain = process({"--input", "demo", "--frames", "1", "--json", "--set", "binary=off"});
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_EQ(plain.lines[0], R"({"frame":0,"drawn":true,"regions":[],"inner":[],"mark":null,"frameNo":0})");
}

TEST(ProcessCommand, APictureFileIsOneFrameUnlessToldMore) {
    const test::TempFolder folder;
    const std::string picture = writeMarkPicture(folder);
    const Outcome once = process({"--input", picture, "--json", "--out", (folder / "once.png").string()});
    ASSERT_EQ(once.status, 0) << once.err;
    ASSERT_EQ(once.lines.size(), 1u);
    EXPECT_NE(once.lines[0].find("\"mark\":{\"index\":0,\"rect\":[220,140,199,199]"), std::string::npos)
        << once.lines[0];
    const cv::Mat shown = cv::imread((folder / "once.png").string());
    ASSERT_EQ(shown.size(), cv::Size(640, 480));
    EXPECT_NE(shown.at<cv::Vec3b>(240, 320), cv::Vec3b(200, 200, 200)) << "the animation covers the mark";
    EXPECT_EQ(shown.at<cv::Vec3b>(20, 20), cv::Vec3b(200, 200, 200));

    const Outcome thrice = process({"--input", picture, "--frames", "3", "--json"});
    ASSERT_EQ(thrice.lines.size(), 3u);
    EXPECT_EQ(frameNoOf(thrice.lines[2]), 3);

    // The user picture selected: warped instead of the animation, which stays where it is.
    cv::imwrite((folder / "user.png").string(), cv::Mat(50, 50, CV_8UC3, cv::Scalar(10, 200, 30)));
    const Outcome user = process({"--input", picture, "--picture", (folder / "user.png").string(), "--jpg", "--json",
                                  "--out", (folder / "user-shown.png").string()});
    ASSERT_EQ(user.status, 0) << user.err;
    EXPECT_EQ(frameNoOf(user.lines[0]), 0);
    EXPECT_EQ(cv::imread((folder / "user-shown.png").string()).at<cv::Vec3b>(240, 320), cv::Vec3b(10, 200, 30));
}

TEST(ProcessCommand, WritesAVideoAndReadsItToTheEnd) {
    const test::TempFolder folder;
    for (const std::string name : {"run.avi", "run.mp4"}) {
        const fs::path video = folder / name;
        const Outcome written = process({"--input", "demo:320x240", "--frames", "5", "--out", video.string()});
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_GT(fs::file_size(video), 1000u);
        const Outcome read = process({"--input", video.string(), "--json"});
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.lines.size(), 5u) << name;
        EXPECT_NE(read.err.find("5 ticks"), std::string::npos) << read.err;
    }
}

// Every frame of a motion JPEG file, a numbered pattern and a folder is a tick, and the run
// first says what it opened.
TEST(ProcessCommand, RunsOverEveryFrameOfAMotionJpegAPatternAndAFolder) {
    const test::TempFolder folder;
    const cv::Mat picture = cv::imread(writeMarkPicture(folder));
    fs::create_directory(folder / "shots");
    {
        std::ofstream clip(folder / "clip.mjpeg", std::ios::binary);
        for (int k = 0; k < 6; ++k) {
            std::vector<uchar> bytes;
            cv::imencode(".jpg", picture, bytes);
            clip.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            cv::imwrite((folder / "shots" / cv::format("shot%d.png", k)).string(), picture);
        }
    }
    struct Case {
        std::string input;
        std::string opened;  // the line saying what was opened
    };
    const std::vector<Case> cases{
        {(folder / "clip.mjpeg").string(), "camar process: video 640x480"},  // at the rate FFmpeg assumes
        {(folder / "shots" / "shot%d.png").string(), "camar process: picture sequence 640x480, 6 frames\n"},
        {(folder / "shots").string(), "camar process: picture sequence 640x480, 6 frames\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = process({"--input", c.input, "--json", "--out", (folder / "out").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.lines.size(), 6u) << c.input;
        EXPECT_EQ(run.err.rfind(c.opened, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("6 ticks"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(folder / "out" / "000005.png"));
        fs::remove_all(folder / "out");

        const Outcome two = process({"--input", c.input, "--frames", "2", "--json"});
        EXPECT_EQ(two.lines.size(), 2u) << c.input;
    }
    const Outcome demo = process({"--input", "demo:320x240", "--frames", "1"});
    EXPECT_EQ(demo.err.rfind("camar process: demo camera 320x240, 300 frames\n", 0), 0u) << demo.err;
}

// A frame that cannot be read midway ends the run with what came before it, one line and
// status 1.
TEST(ProcessCommand, AFrameThatCannotBeReadMidwayIsStatusOne) {
    const test::TempFolder folder;
    const std::string picture = writeMarkPicture(folder);
    fs::create_directory(folder / "shots");
    fs::copy_file(picture, folder / "shots" / "1.png");
    std::ofstream(folder / "shots" / "2.png") << "not a picture";
    fs::copy_file(picture, folder / "shots" / "3.png");
    const Outcome run = process({"--input", (folder / "shots").string(), "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.err.find("1 ticks"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("camar process: cannot decode picture '" + (folder / "shots" / "2.png").string() + "'\n"),
              std::string::npos)
        << run.err;
}

TEST(ProcessCommand, BadInputIsOneClearLineAndStatusTwoWithNothingWritten) {
    const test::TempFolder folder;
    const std::string picture = writeMarkPicture(folder);
    const std::string out = (folder / "out").string();
    fs::create_directory(folder / "folder.png");
    std::ofstream(folder / "notes.txt") << "a file, not a folder";
    fs::create_directory(folder / "no pictures");
    std::ofstream(folder / "no pictures" / "notes.txt") << "not a picture";
    const std::string tooLongName(300, 'n');
    const std::vector<std::vector<std::string>> cases{
        {"--input", (folder / "missing.mp4").string(), "--out", out},
        {"--input", "demo", "--colour", "--out", out},
        {"--input", "demo", "--set", "binary=maybe", "--out", out},
        {"--input", "demo", "--frames", "none", "--out", out},
        {"--input", "demo", "--picture", (folder / "missing.jpg").string(), "--out", out},
        {"--input", "demo:0x0", "--out", out},
        {"--input", "demo", "--out", (folder / "no" / "such" / "folder.png").string()},
        {"--input", "demo", "--out", (folder / "folder.png").string()},
        {"--input", "demo", "--out", (folder / "notes.txt").string()},
        {"--input", "98", "--out", out},
        {"--input", (folder / "no pictures").string(), "--out", out},
        {"--input", "demo", "--picture", (folder / "no pictures").string(), "--out", out},
        {"--input", (folder / "frame%04d.png").string(), "--out", out},
        // Outputs that cannot be made are found before the first frame.
        {"--input", "demo", "--json", "--out", "/proc/camar-test.png"},
        {"--input", "demo", "--json", "--out", "/proc/camar-test.mp4"},
        {"--input", "demo", "--json", "--out", "/proc/camar-test/frames"},
        {"--input", "demo", "--json", "--out", (folder / "out" / "made" / tooLongName / "frames").string()},
    };
    for (const auto& args : cases) {
        const Outcome run = process(args);
        EXPECT_EQ(run.status, 2) << args[1] << " " << args[2];
        EXPECT_TRUE(run.lines.empty());
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.rfind("camar process: ", 0), 0u) << run.err;
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        EXPECT_GT(firstLine.size(), 20u) << run.err;
        EXPECT_FALSE(fs::exists(out)) << run.err;
    }
    EXPECT_TRUE(fs::is_empty(folder / "folder.png"));
}

// A FIFO would hold the run up for ever, a device read or take bytes without end: as the
// input, the user picture or the output each is refused unopened, naming what it is.
TEST(ProcessCommand, FilesThatAreNotRegularAreRefusedUnopened) {
    const test::TempFolder folder;
    const std::string fifo = (folder / "fifo.png").string(), out = (folder / "out.png").string();
    test::makeFifo(fifo);
    test::makeFifo(folder / "frames");
    // A name the user made to throw the pictures away: refused, and left as it was.
    fs::create_symlink("/dev/full", folder / "full.png");
    // A numbered picture that is a FIFO: the whole pattern is refused before the first frame.
    fs::create_directory(folder / "shots");
    cv::imwrite((folder / "shots" / "s1.png").string(), cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(200)));
    test::makeFifo(folder / "shots" / "s2.png");
    const std::string fifoNotFile = "' is not a regular file (a FIFO)\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"--input", fifo, "--out", out}, "camar process: '" + fifo + fifoNotFile},
        {{"--input", (folder / "shots" / "s%d.png").string(), "--out", out},
         "camar process: '" + (folder / "shots" / "s2.png").string() + fifoNotFile},
        {{"--input", "/dev/zero", "--out", out},
         "camar process: '/dev/zero' is not a regular file (a character device)\n"},
        {{"--input", "demo", "--picture", fifo, "--out", out},
         "camar process: cannot read picture: '" + fifo + fifoNotFile},
        {{"--input", "demo", "--picture", "/dev/zero", "--out", out},
         "camar process: cannot read picture: '/dev/zero' is not a regular file (a character device)\n"},
        {{"--input", "demo", "--out", fifo},
         "camar process: cannot write '" + fifo + "': not a regular file (a FIFO)\n"},
        {{"--input", "demo", "--out", (folder / "frames").string()},
         "camar process: cannot write '" + (folder / "frames").string() + "': not a regular file (a FIFO)\n"},
        {{"--input", "demo", "--out", (folder / "full.png").string()},
         "camar process: cannot write '" + (folder / "full.png").string() +
             "': not a regular file (a character device)\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = process(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_TRUE(run.lines.empty());
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(out)) << c.err;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(folder / "full.png"));

    // A FIFO among the pictures of an output folder: found when its picture is due, a failure
    // while running.
    fs::create_directory(folder / "pictures");
    test::makeFifo(folder / "pictures" / "000001.png");
    const Outcome run = process({"--input", "demo:64x48", "--frames", "3", "--out", (folder / "pictures").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("camar process: cannot write '" + (folder / "pictures" / "000001.png").string() +
                           "': not a regular file (a FIFO)\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_fifo(folder / "pictures" / "000001.png"));
}

// A JPEG whose header claims 32000 x 32000 pixels is refused with a message naming the limit,
// as the input or as the user picture.
TEST(ProcessCommand, APictureAboveTheLimitIsStatusTwoNamingIt) {
    const test::TempFolder folder;
    const fs::path huge = folder / "huge.jpg";
    test::writeJpegClaiming(huge, 32000);
    const std::vector<std::vector<std::string>> cases{
        {"--input", huge.string(), "--json"},
        {"--input", "demo", "--picture", huge.string(), "--json"},
    };
    for (const auto& args : cases) {
        const Outcome run = process(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_TRUE(run.lines.empty());
        EXPECT_NE(run.err.find("larger than 8192 x 8192 pixels\n"), std::string::npos) << run.err;
    }
}

// The run in a child process whose files cannot grow beyond 40 KB: writes past that fail as
// they would on a full disk. Exits with the run's status.
void processOnAFullDisk(const std::vector<std::string>& args) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{40 * 1024, 40 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::exit(runProcessCommand(args, std::cout, std::cerr));
}

TEST(ProcessCommandDeathTest, AFailedWriteIsStatusOneAndLeavesNoPartialOutput) {
    const test::TempFolder folder;
    for (const std::string name : {"full.mp4", "full.avi", "full.png", "frames/of/a/run"}) {
        const fs::path out = folder / name;
        EXPECT_EXIT(processOnAFullDisk({"--input", "demo", "--frames", "30", "--out", out.string()}),
                    ::testing::ExitedWithCode(1), "camar process: cannot write '" + out.string())
            << name;
        EXPECT_FALSE(fs::exists(out)) << name;
        EXPECT_FALSE(fs::exists(folder / "frames")) << name;
    }
    // Within the limit the same run writes its output.
    EXPECT_EXIT(
        processOnAFullDisk({"--input", "demo:64x48", "--frames", "3", "--out", (folder / "small.avi").string()}),
        ::testing::ExitedWithCode(0), "3 ticks");
    EXPECT_TRUE(fs::exists(folder / "small.avi"));
}

// What was at the output's name before the run is the user's: a failed write leaves it there,
// be it a file, a link or a picture in a folder of theirs.
TEST(ProcessCommandDeathTest, AFailedWriteRemovesOnlyWhatTheRunMade) {
    const test::TempFolder folder;
    std::ofstream(folder / "target.png") << "the user's own file";
    fs::create_symlink(folder / "target.png", folder / "link.png");
    fs::create_directory(folder / "mine");
    std::ofstream(folder / "mine" / "000000.png") << "the user's own picture";
    for (const std::string name : {"kept.png", "kept.mp4", "kept.avi", "link.png", "mine"}) {
        const fs::path out = folder / name;
        if (!fs::exists(out)) std::ofstream(out) << "the user's own file";
        EXPECT_EXIT(processOnAFullDisk({"--input", "demo", "--frames", "30", "--out", out.string()}),
                    ::testing::ExitedWithCode(1), "camar process: cannot write '" + out.string())
            << name;
        EXPECT_TRUE(fs::exists(fs::symlink_status(out))) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_TRUE(fs::exists(folder / "mine" / "000000.png"));
}

// The run in a child process that may take only 100 MB more address space than it holds: a
// frame of the largest demo size (200 MB) cannot be made. Exits with the run's status.
void processShortOfMemory(const std::vector<std::string>& args) {
    std::ifstream status("/proc/self/status");
    long long sizeKb = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) sizeKb = std::stoll(line.substr(7));
    }
    const rlim_t bytes = static_cast<rlim_t>(sizeKb + 100 * 1024) * 1024;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
    std::exit(runProcessCommand(args, std::cout, std::cerr));
}

TEST(ProcessCommandDeathTest, RunningOutOfMemoryIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    const test::TempFolder folder;
    const fs::path out = folder / "run.avi";
    EXPECT_EXIT(processShortOfMemory({"--input", "demo:8192x8192", "--frames", "2", "--out", out.string()}),
                ::testing::ExitedWithCode(1), "camar process: out of memory: [^\n]*\n$");
    EXPECT_FALSE(fs::exists(out));
}

// The libraries' own messages on broken files (FFmpeg's above all) would come between the user
// and our one line: standard error holds our lines alone.
TEST(ProcessCommand, BrokenVideosLeaveOnlyOurLineOnStandardError) {
    const test::TempFolder folder;
    const fs::path whole = folder / "whole.mp4";
    ASSERT_EQ(process({"--input", "demo:64x48", "--frames", "5", "--out", whole.string()}).status, 0);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(folder / "truncated.mp4", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Without its first bytes the file would still hold the frames' own start codes, from which
    // FFmpeg may read it as a bare MPEG-4 stream, depending on what the frames show: the start
    // codes are broken too, so that nothing in it can be told for a video.
    std::string headless = bytes.substr(100);
    for (std::size_t at = headless.find(std::string("\0\0\1", 3)); at != std::string::npos;
         at = headless.find(std::string("\0\0\1", 3), at + 3)) {
        headless[at + 2] = '\2';
    }
    std::ofstream(folder / "headless.mp4", std::ios::binary) << headless;
    for (const std::string name : {"truncated.mp4", "headless.mp4"}) {
        std::ostringstream out;
        ::testing::internal::CaptureStderr();  // the process's standard error, where libraries write
        const int status = runProcessCommand({"--input", (folder / name).string()}, out, std::cerr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << name;
        EXPECT_TRUE(std::regex_match(err, std::regex("camar process: [^\n]*video '[^\n]*'\n"))) << err;
    }
}

// On a terminal the progress is drawn in place and erased before the summary; the lines
// before and after it are those of a run without it. JSON lines on the same screen go
// without it.
TEST(ProcessCommand, AProgressLineOnlyOnATerminal) {
    const std::vector<std::string> args{"--input", "demo:64x48", "--frames", "3"};
    std::vector<std::string> json = args;
    json.push_back("--json");
    std::ostringstream out, plain, drawn, jsonToFile, jsonToScreen;
    ASSERT_EQ(runProcessCommand(args, out, plain, {.out = true, .err = false}), 0);
    ASSERT_EQ(runProcessCommand(args, out, drawn, {.out = true, .err = true}), 0);
    ASSERT_EQ(runProcessCommand(json, out, jsonToFile, {.out = false, .err = true}), 0);
    ASSERT_EQ(runProcessCommand(json, out, jsonToScreen, {.out = true, .err = true}), 0);
    EXPECT_EQ(plain.str().find('\r'), std::string::npos) << plain.str();
    EXPECT_NE(jsonToFile.str().find('\r'), std::string::npos) << jsonToFile.str();
    EXPECT_EQ(jsonToScreen.str().find('\r'), std::string::npos) << jsonToScreen.str();
    const std::regex progress(
        "(camar process: demo camera [^\n]*\n)"
        "(\\rcamar process: [123] of 3 frames[^\r\n]*\033\\[K)+"
        "\\r\033\\[K(camar process: 3 ticks, [^\n]*\n)");
    std::smatch m;
    const std::string err = drawn.str();
    ASSERT_TRUE(std::regex_match(err, m, progress)) << err;
    EXPECT_NE(err.find("\rcamar process: 3 of 3 frames"), std::string::npos) << "the last frame is drawn";
    EXPECT_EQ(plain.str().substr(0, plain.str().find('\n') + 1), m[1].str());
}

TEST(ProcessCommand, JsonThatCannotBeWrittenIsStatusOne) {
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    std::ostringstream err;
    EXPECT_EQ(runProcessCommand({"--input", "demo", "--frames", "3", "--json"}, full, err), 1);
    EXPECT_NE(err.str().find("camar process: cannot write to standard output\n"), std::string::npos) << err.str();
}

// Linux names may hold any bytes: they reach the file system as typed, and a message shows
// them readably.
TEST(ProcessCommand, NamesThatAreNotUtf8KeepTheirBytes) {
    const test::TempFolder folder;
    const std::string cafe = (folder / "caf\xe9.png").string(), out = (folder / "out\xe9.png").string();
    fs::copy_file(writeMarkPicture(folder), cafe);
    const Outcome run = process({"--input", cafe, "--picture", cafe, "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.get()), fs::directory_iterator()), 3) << "no other name";

    const Outcome missing = process({"--input", (folder / "gone\xe9.png").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "camar process: no such file '" + (folder / "gone").string() + "\\xE9.png'\n");
}

}  // namespace
}  // namespace camar
