/*
 * Runs the program's entry function inside the test process with arguments it answers without a
 * window, and checks exit status, standard output and standard error. The camar() helper builds an
 * argument vector like main's, gives runCamar two string streams and returns their contents as an
 * Outcome. A bad argument must leave standard output empty.
 */
#include "app/camar_main.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace camar {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// camar run with `args` after its name, as the shell would start it.
Outcome camar(std::vector<std::string> args) {
    // The name goes in before any pointer is taken, since inserting can move the strings and leave
    // earlier pointers dangling.
    args.insert(args.begin(), "camar");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // main's argv ends in a null pointer that argc does not count: {"-h"} gives argc 2 and three
    // pointers.
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    std::ostringstream out, err;
    const int status = runCamar(argc, argv.data(), out, err, {});
    return {status, out.str(), err.str()};
}

TEST(Camar, AnswersWithoutAWindow) {
    const Outcome version = camar({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("camar \\d+\\.\\d+\\.\\d+\n"))) << version.out;
    EXPECT_EQ(version.err, "");

    // The last list puts an option with a value before -h, so help must be found behind it too.
    for (const auto& args : std::vector<std::vector<std::string>>{{"-h"}, {"--help"}, {"-platform", "xcb", "-h"}}) {
        const Outcome help = camar(args);
        EXPECT_EQ(help.status, 0);
        // rfind from position 0 can match only at the start, which makes this a prefix test; the
        // option list after it may change freely.
        EXPECT_EQ(help.out.rfind("Usage: camar [options]\n", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
    }
    const Outcome processHelp = camar({"process", "--help"});
    EXPECT_EQ(processHelp.status, 0);
    EXPECT_EQ(processHelp.out.rfind("Usage: camar process --input SRC [options]\n", 0), 0u) << processHelp.out;
    EXPECT_EQ(processHelp.err, "");
    const Outcome markHelp = camar({"mark", "--help"});
    EXPECT_EQ(markHelp.status, 0);
    EXPECT_EQ(markHelp.out.rfind("Usage: camar mark --out FILE [options]\n", 0), 0u) << markHelp.out;
    EXPECT_EQ(markHelp.err, "");
}

TEST(Camar, ListsTheCamerasOrSaysThereAreNone) {
    const Outcome list = camar({"--list-cameras"});
    EXPECT_EQ(list.status, 0);
    // The outcome depends on the machine. With no device the explanation goes to standard error,
    // so standard output holds nothing but device lines.
    if (list.out.empty()) {
        EXPECT_EQ(list.err, "camar: no video capture device found\n");
    } else {
        EXPECT_TRUE(std::regex_match(list.out, std::regex("(/dev/video\\d+\t[^\n]*\n)+"))) << list.out;
        EXPECT_EQ(list.err, "");
    }
}

// A bad argument is one line on standard error, naming it, and status 2.
TEST(Camar, ABadArgumentIsOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The last three cases show that a subcommand puts its own name in both the prefix and the
    // help hint.
    const std::vector<Case> cases{
        {{"--colour"}, "camar: unknown option '--colour' (camar --help lists the options)\n"},
        {{"demo"}, "camar: unknown argument 'demo' (camar --help lists the options)\n"},
        {{"--source"},
         "camar: --source needs a camera index, a file, a URL or demo (camar --help lists the options)\n"},
        {{"process", "--input", "demo", "--colour"},
         "camar process: unknown option '--colour' (camar process --help lists the options)\n"},
        {{"process"}, "camar process: --input is required (camar process --help lists the options)\n"},
        {{"mark"}, "camar mark: --out is required (camar mark --help lists the options)\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = camar(c.args);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.line);
    }
}

}  // namespace
}  // namespace camar
