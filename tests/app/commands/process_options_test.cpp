/*
 * Feeds argument lists to parseProcessOptions and checks the two ways it answers: an engaged
 * optional holding the options, or an empty one with the reason in the error string passed by
 * reference. Accepted lists are read back field by field, with the processing switches in the
 * nested tick options. Refused ones are matched by the start of their message. Each call gets a
 * fresh error string, so no message can carry over from an earlier parse. The help text is checked
 * as well, for an entry per listed option.
 */
#include "app/commands/process_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace camar {
namespace {

TEST(ParseProcessOptions, DefaultsAreTheStoredOptions) {
    std::string error;
    const auto options = parseProcessOptions({"--input", "demo"}, error);
    // ASSERT rather than EXPECT: the lines below dereference the optional, which is undefined when
    // it is empty. A failure prints the parser's reason.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input, "demo");
    EXPECT_FALSE(options->frames);
    EXPECT_FALSE(options->picture);
    EXPECT_FALSE(options->out);
    EXPECT_FALSE(options->json);
    const TickOptions& t = options->tick;
    EXPECT_TRUE(t.CBBinary && !t.CBVFlip && t.CBLabeling && t.CBNoise && t.CBFindMark && t.CBMarkTracking && t.CBMV);
    EXPECT_EQ(t.CBoxSource, 0);
    EXPECT_FALSE(t.refine || t.adaptive || t.steady || t.allMarks);
}

// Names are kept byte for byte, UTF-8 or not.
TEST(ParseProcessOptions, NamesKeepTheirBytes) {
    std::string error;
    const auto options =
        parseProcessOptions({"--input", "caf\xe9.png", "--picture", "\xff\xfe", "--out=o\xe9/\xc3\xa9.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input, "caf\xe9.png");
    // The bytes ff fe can't occur in valid UTF-8, so any decoding and re-encoding on the way would
    // change them. The --out value mixes a lone e9 with the valid pair c3 a9, so a guess at one
    // encoding for the whole string would fail too.
    EXPECT_EQ(options->picture, "\xff\xfe");
    EXPECT_EQ(options->out, "o\xe9/\xc3\xa9.png");
}

TEST(ParseProcessOptions, EveryOption) {
    std::string error;
    const auto options =
        parseProcessOptions({"--json",        "--set",        "binary=off",   "--set",        "vflip=on",
                             "--set",         "labeling=off", "--set",        "noise=off",    "--set",
                             "findmark=off",  "--set",        "tracking=off", "--set",        "mv=off",
                             "--set",         "refine=on",    "--set",        "adaptive=on",  "--set",
                             "steady=on",     "--set",        "allmarks=on",  "--input",      "3",
                             "--frames",      "12",           "--picture",    "p.jpg",        "--jpg",
                             "--out",         "o.png",        "--set",        "occlusion=on", "--set",
                             "holdthrough=on"},
                            error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input, "3");
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->picture, "p.jpg");
    EXPECT_EQ(options->out, "o.png");
    EXPECT_TRUE(options->json);
    const TickOptions& t = options->tick;
    // Each of these seven switches is set to the opposite of its default, so a --set name that was
    // accepted but not stored would show up here.
    EXPECT_TRUE(!t.CBBinary && t.CBVFlip && !t.CBLabeling && !t.CBNoise && !t.CBFindMark && !t.CBMarkTracking &&
                !t.CBMV);
    EXPECT_TRUE(t.refine && t.adaptive && t.steady && t.allMarks && t.occlusion && t.holdThrough);
    // The defaults test expects 0 here; with --picture and --jpg given it is 1.
    EXPECT_EQ(t.CBoxSource, 1);
}

// Values after an equals sign or a space, long options after one dash or two; a repeated value
// option keeps its last value and every --set applies in order.
TEST(ParseProcessOptions, SpellingsAndRepeats) {
    std::string error;
    // Only the first equals sign ends the option's name, so --set=mv=on carries the value mv=on.
    // Frames goes from 7 to 9 and the input from clip.mp4 to demo, while mv is switched off and
    // then on again and refine=on is kept beside it.
    const auto options = parseProcessOptions({"-input=clip.mp4", "--frames=7", "--frames", "9", "--set", "mv=off",
                                              "--set=mv=on", "-set", "refine=on", "--input", "demo"},
                                             error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input, "demo");
    EXPECT_EQ(options->frames, 9);
    EXPECT_TRUE(options->tick.CBMV);
    EXPECT_TRUE(options->tick.refine);
}

// Help asks for nothing else; a bad option beside it is still refused.
TEST(ParseProcessOptions, HelpAlone) {
    // None of these lists names an input, which is refused without help. In the last one the frame
    // count 0, also refused on its own, is passed over because help is asked for.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-h"}, {"--help"}, {"--frames", "0", "--help"}}) {
        std::string error;
        const auto options = parseProcessOptions(args, error);
        ASSERT_TRUE(options) << args.front() << ": " << error;
        EXPECT_TRUE(options->help);
    }
    std::string error;
    EXPECT_FALSE(parseProcessOptions({"--help", "--colour"}, error));
    const std::string help = processHelpText();
    for (const char* option :
         {"--input SRC ", "--frames N ", "--set NAME=on|off ", "--picture FILE ", "--jpg ", "--out PATH ", "--json "}) {
        // The newline and two spaces before the option tie the match to the start of an entry, not
        // a mention inside a sentence. The space that ends each string stops a longer option name
        // from matching.
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    }
}

TEST(ParseProcessOptions, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty value counts as a missing one, whether it follows a space or an equals sign.
    // 99999999999 is above 2147483647, the top of a 32-bit int, and has to be refused, not
    // wrapped. An unknown option is named with its dashes as typed but without its value, so
    // -verbose=3 is reported as -verbose. After a bare -- even --json is a plain argument and is
    // refused.
    const std::vector<Case> cases{
        {{}, "--input is required"},
        {{"--input"}, "--input needs a value"},
        {{"--input", ""}, "--input needs a value"},
        {{"--input", "demo", "--frames", "0"}, "bad --frames '0'"},
        {{"--input", "demo", "--frames", "-3"}, "bad --frames '-3'"},
        {{"--input", "demo", "--frames", "5x"}, "bad --frames '5x'"},
        {{"--input", "demo", "--frames", "99999999999"}, "bad --frames '99999999999'"},
        {{"--input", "demo", "--set", "colour=on"}, "bad --set 'colour=on'"},
        {{"--input", "demo", "--set", "binary=yes"}, "bad --set 'binary=yes'"},
        {{"--input", "demo", "--set", "binary"}, "bad --set 'binary'"},
        {{"--input", "demo", "--verbose"}, "unknown option '--verbose'"},
        {{"--input", "demo", "-verbose=3"}, "unknown option '-verbose'"},
        {{"demo"}, "unknown option 'demo'"},
        {{"--input", "demo", "--out"}, "--out needs a value"},
        {{"--input", "demo", "--out="}, "--out needs a value"},
        {{"--input", "demo", "--set", "mv=off", "--set", ""}, "--set needs a value"},
        {{"--input", "demo", "--json=yes"}, "bad arguments: Unexpected value after '--json'."},
        {{"--input", "demo", "--", "--json"}, "unknown option '--json'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseProcessOptions(c.args, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace camar
