/*
 * Checks the command that writes a mark page, at two levels: parseMarkOptions alone for the values
 * read, and whole runs through runMarkCommand for status, messages and files. The mark() helper
 * captures both streams of a run. Tests that name real paths work in a temporary folder, so its
 * contents show what a run left behind.
 */
#include "app/commands/mark_command.h"

#include "support/qt_test_support.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace camar {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The arguments start after the subcommand's name, unlike the argv that main receives.
Outcome mark(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runMarkCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(MarkCommand, ReadsItsOptions) {
    std::string error;
    const auto defaults = parseMarkOptions({"--out", "mark.pdf"}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->out, "mark.pdf");
    // Paper stays unset when not given, so a caller can tell no choice from an explicit a4.
    EXPECT_FALSE(defaults->paper.has_value());
    EXPECT_EQ(defaults->markMm, 100);

    // Covers the other accepted spellings: a single dash, a value joined with =, and a paper name
    // in capitals.
    const auto given = parseMarkOptions({"-out=m.png", "--paper", "LETTER", "--size=180"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->paper, MarkPaper::Letter);
    EXPECT_EQ(given->markMm, 180);
    EXPECT_EQ(parseMarkOptions({"--out", "m.png", "--paper", "a4", "--size", "20"}, error)->paper, MarkPaper::A4);

    // Size 7 is out of range, yet asking for help still gives a result instead of an error.
    const auto help = parseMarkOptions({"--size", "7", "--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

// Every bad argument: one line naming it, status 2, and no file.
TEST(MarkCommand, ABadArgumentIsOneLineStatusTwoAndNoFile) {
    const test::TempFolder folder;
    // A name the command accepts, so the cases using it fail only for their other argument.
    const std::string pdf = (folder / "mark.pdf").string();
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // Ends the messages about the arguments themselves; the refused file ending, the last case,
    // comes without this hint.
    const std::string more = " (camar mark --help lists the options)\n";
    const std::vector<Case> cases{
        {{}, "--out is required" + more},
        {{"--out"}, "--out needs a value" + more},
        {{"--out="}, "--out needs a value" + more},
        {{"--out", pdf, "--colour"}, "unknown option '--colour'" + more},
        {{"--out", pdf, "extra"}, "unknown option 'extra'" + more},
        {{"--out", pdf, "--paper", "a5"}, "bad --paper 'a5': expected a4 or letter" + more},
        {{"--out", pdf, "--size", "19"},
         "bad --size '19': expected a whole number of millimetres from 20 to 180" + more},
        {{"--out", pdf, "--size", "181"},
         "bad --size '181': expected a whole number of millimetres from 20 to 180" + more},
        {{"--out", pdf, "--size", "99.5"},
         "bad --size '99.5': expected a whole number of millimetres from 20 to 180" + more},
        {{"--out", pdf, "--size", "-50"},
         "bad --size '-50': expected a whole number of millimetres from 20 to 180" + more},
        {{"--out", (folder / "mark.bmp").string()},
         "cannot write " + (folder / "mark.bmp").string() + ": the name must end in .pdf, .png or .jpg\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = mark(c.args);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "camar mark: " + c.line);
        // The cases share one folder, so a file left by any of them fails the check here.
        EXPECT_TRUE(fs::is_empty(folder.get())) << c.line;
    }
    // A folder that does not exist, and a file in place of a folder.
    for (const std::string& path :
         {(folder / "none" / "mark.pdf").string(), (folder / "mark.pdf" / "x.png").string()}) {
        const Outcome run = mark({"--out", path});
        EXPECT_EQ(run.status, 2) << path;
        // Only the start is compared, leaving the reason after the path open; the newline count
        // then holds the message to one line.
        EXPECT_EQ(run.err.rfind("camar mark: cannot write " + path + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(MarkCommand, WritesThePageAsAPdfOrAPictureAt300Dpi) {
    const test::TempFolder folder;
    // The paper's size in points at 300 dots an inch, in whole dots.
    struct Case {
        std::string name;
        std::string paper;
        // A4 is 595 x 842 points at 72 to the inch: 595 / 72 * 300 = 2479.2 gives 2479, where 210
        // mm converted directly would give 2480. Letter's 612 x 792 points give exactly 2550 x
        // 3300.
        QSize pixels;
    };
    // The names also show that the ending may be in capitals and that .jpeg is accepted beside
    // .jpg.
    for (const Case& c : {Case{"a4.png", "a4", {2479, 3508}}, Case{"letter.PNG", "letter", {2550, 3300}},
                          Case{"a4.jpeg", "a4", {2479, 3508}}, Case{"letter.jpg", "letter", {2550, 3300}}}) {
        const std::string path = (folder / c.name).string();
        const Outcome run = mark({"--out", path, "--paper", c.paper, "--size", "80"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "");
        const QImage picture(QString::fromStdString(path));
        // A file Qt cannot read gives a null image of size 0 x 0, so this also proves the picture
        // decodes.
        EXPECT_EQ(picture.size(), c.pixels) << c.name;
        // The resolution is kept as whole dots per metre, so 300 an inch comes back slightly off:
        // 11811 * 0.0254 = 299.9994. Hence the tolerance.
        EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 300, 1) << c.name;
    }
    const std::string pdf = (folder / "mark.pdf").string();
    ASSERT_EQ(mark({"--out", pdf}).status, 0);
    // A lower bound only, which rules out an empty or barely started file without fixing the PDF's
    // exact size.
    EXPECT_GT(fs::file_size(pdf), 500u);
    // An existing file is replaced.
    ASSERT_EQ(mark({"--out", pdf, "--size", "150"}).status, 0);
}

TEST(MarkCommand, HelpListsTheOptions) {
    const Outcome help = mark({"--help"});
    EXPECT_EQ(help.status, 0);
    // Looks for each option with its value name anywhere in the text, so wording and order stay
    // free.
    for (const char* option : {"--out FILE", "--paper a4|letter", "--size MM"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace camar
