/*
 * Checks how the window program reads its command line, where it keeps its settings and what its
 * help text lists. The option tests feed argument lists to parseWindowOptions, which gives either
 * options holding an action and a source, or an empty result with the reason in the error string.
 * The settings tests point XDG_CONFIG_HOME at a temporary folder before calling
 * openWindowSettings, so the real settings of whoever runs them are not touched. That variable
 * belongs to the whole process, so it must be set before the settings are opened and put back
 * afterwards.
 */
#include "app/window/main_window.h"
#include "support/temp_folder.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace camar {
namespace {

using Action = WindowOptions::Action;

// Without arguments the source is "0", and when --source is repeated the last one wins: "1" then
// "2" gives "2". A value that starts with a dash is still taken as the value, so "-1" is a source
// and not an unknown option. An empty value is refused with the same message as an absent one, and
// after "--" even "--source" counts as a stray argument.
TEST(ParseWindowOptions, CameraZeroUnlessASourceIsNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string source;  // empty when the arguments are refused
        std::string error;
    };
    const std::vector<Case> cases{
        {{}, "0", ""},
        {{"--source", "demo"}, "demo", ""},
        {{"--source", "clip.mp4"}, "clip.mp4", ""},
        {{"--source=clip.mp4"}, "clip.mp4", ""},
        {{"-source", "demo"}, "demo", ""},
        {{"--source", "1", "--source", "2"}, "2", ""},
        {{"--source", "-1"}, "-1", ""},
        {{"--source"}, "", "--source needs a camera index, a file, a URL or demo"},
        {{"--source", ""}, "", "--source needs a camera index, a file, a URL or demo"},
        {{"--source="}, "", "--source needs a camera index, a file, a URL or demo"},
        {{"demo"}, "", "unknown argument 'demo'"},
        {{"--source", "demo", "--", "--source"}, "", "unknown argument '--source'"},
        {{"--frames", "3"}, "", "unknown option '--frames'"},
        {{"-x"}, "", "unknown option '-x'"},
        {{"--list-cameras=yes"}, "", "bad arguments: Unexpected value after '--list-cameras'."},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseWindowOptions(c.args, error);
        // An empty source marks a row that must be refused, so the exact message is compared too;
        // the other rows leave their error column unused.
        if (c.source.empty()) {
            EXPECT_FALSE(options) << c.error;
            EXPECT_EQ(error, c.error);
        } else {
            // An ASSERT, because the lines below dereference the result.
            ASSERT_TRUE(options) << error;
            EXPECT_EQ(options->action, Action::Run);
            EXPECT_EQ(options->source, c.source);
        }
    }
}

// Qt's own options are let through for the application object, with their values, in either
// spelling; a value-taking one at the end lacks its value.
TEST(ParseWindowOptions, QtsOwnOptionsAreLetThrough) {
    const std::vector<std::vector<std::string>> accepted{
        {"-platform", "offscreen"},
        {"--platform=offscreen", "--source", "demo"},
        {"-style", "fusion", "-qwindowgeometry", "640x480+10+10", "-reverse"},
        {"-style=fusion", "-stylesheet", "a.qss", "-display", ":1", "-widgetcount"},
    };
    for (const auto& args : accepted) {
        std::string error;
        const auto options = parseWindowOptions(args, error);
        ASSERT_TRUE(options) << args.front() << ": " << error;
        EXPECT_EQ(options->action, Action::Run);
    }
    std::string error;
    EXPECT_FALSE(parseWindowOptions({"--source", "demo", "-platform"}, error));
    EXPECT_EQ(error, "-platform needs a value");
}

// The first of these options on the line decides: "--version" before "--help" gives Version. They
// also win over arguments that would otherwise be refused, so "--help stray" still answers Help.
TEST(ParseWindowOptions, HelpVersionAndCameraListAnswerWithoutTheWindow) {
    struct Case {
        std::vector<std::string> args;
        Action action;
    };
    const std::vector<Case> cases{
        {{"-h"}, Action::Help},
        {{"--help"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--list-cameras"}, Action::ListCameras},
        {{"--source", "demo", "--version"}, Action::Version},
        {{"--version", "--help"}, Action::Version},
        {{"--list-cameras", "-h"}, Action::ListCameras},
        {{"--help", "stray"}, Action::Help},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseWindowOptions(c.args, error);
        ASSERT_TRUE(options) << c.args.front() << ": " << error;
        EXPECT_EQ(options->action, c.action) << c.args.front();
    }
}

// The settings live under $XDG_CONFIG_HOME, set to a scratch folder for the scope.
class ConfigHome {
public:
    // The old value is saved in the initialiser list, before the body overwrites the variable.
    explicit ConfigHome(const std::filesystem::path& folder) : previous(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.string()));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", previous); }
    // A copy would restore the variable a second time, at the end of its own scope.
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QByteArray previous;
};

TEST(OpenWindowSettings, ReadsTheUsersSettingsFile) {
    const test::TempFolder folder;
    const ConfigHome home(folder.get());
    const std::string file = (folder / "camar" / "camar.conf").string();
    std::ostringstream err;
    {
        // This settings object is gone before the next one is opened, so the value read back below
        // does not come from the object that set it.
        const auto settings = openWindowSettings(err);
        EXPECT_EQ(settings->fileName().toStdString(), file) << "the file QSettings itself takes";
        settings->setValue(QStringLiteral("language"), QStringLiteral("en"));
    }
    EXPECT_EQ(openWindowSettings(err)->value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    EXPECT_EQ(err.str(), "");
}

// Reading a FIFO would keep the window from ever appearing: the application's file or the
// organisation's, which QSettings reads too.
TEST(OpenWindowSettings, ASettingsFileThatIsNotRegularIsNeitherReadNorWritten) {
    for (const char* name : {"camar/camar.conf", "camar.conf"}) {
        const test::TempFolder folder;
        const ConfigHome home(folder.get());
        std::filesystem::create_directory(folder / "camar");
        const std::filesystem::path fifo = folder / name;
        // Opening a FIFO for reading blocks until something writes to it, and nothing does here,
        // so a regression would show up as a hanging test.
        test::makeFifo(fifo);
        std::ostringstream err;
        {
            const auto settings = openWindowSettings(err);
            EXPECT_FALSE(settings->contains(QStringLiteral("language")));
            settings->setValue(QStringLiteral("language"), QStringLiteral("en"));
            EXPECT_EQ(settings->value(QStringLiteral("language")).toString(), QStringLiteral("en"))
                << "kept for the run";
        }
        // Checked after the settings object is destroyed, since QSettings writes pending changes
        // at that point; the FIFO must survive that as well.
        EXPECT_EQ(err.str(), "camar: settings file '" + fifo.string() +
                                 "' is not a regular file (a FIFO): not read, starting with the stored defaults\n");
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    }
}

TEST(WindowHelpText, NamesTheOptionsButNotQtsOwn) {
    const std::string help = windowHelpText();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these two usage lines.
    EXPECT_EQ(help.rfind("Usage: camar [options]\n       camar process --input SRC [options]\n", 0), 0u) << help;
    for (const char* option : {"-h, --help ", "--version ", "--source SRC ", "--list-cameras "}) {
        // The newline and two spaces tie the match to the start of an indented line, so an option
        // merely mentioned within a sentence does not count.
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    }
    EXPECT_EQ(help.find("--platform"), std::string::npos) << help;
    EXPECT_EQ(help.find("--qwindowgeometry"), std::string::npos) << help;
}

}  // namespace
}  // namespace camar
