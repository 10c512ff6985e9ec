/*
 * Turns the arguments of `camar process` into ProcessOptions. The parser and the help text are
 * built from the same processOptionList, so an option added there appears in both.
 * readCommandArguments runs first; the values are then checked in turn, and the first bad one ends
 * the parse with its message. Settings given with --set pass through applySet, which has
 * switchNamed find the flag to change inside TickOptions.
 */
#include "app/commands/process_options.h"

#include "app/command_line.h"
#include "sources/whole_number.h"

#include <map>

namespace camar {
namespace {

// Looks the name up in a table of pointers to members and returns the address of that flag inside
// the caller's `tick`, so the pointer is good only as long as `tick` is. The match is exact, upper
// and lower case included; an unknown name gives null. A new switch also has to be named in the
// message of applySet and in the help for --set, which are written out by hand.
bool* switchNamed(TickOptions& tick, const std::string& name) {
    const std::map<std::string, bool TickOptions::*> switches{{"binary", &TickOptions::CBBinary},
                                                              {"vflip", &TickOptions::CBVFlip},
                                                              {"labeling", &TickOptions::CBLabeling},
                                                              {"noise", &TickOptions::CBNoise},
                                                              {"findmark", &TickOptions::CBFindMark},
                                                              {"tracking", &TickOptions::CBMarkTracking},
                                                              {"mv", &TickOptions::CBMV},
                                                              {"refine", &TickOptions::refine},
                                                              {"adaptive", &TickOptions::adaptive},
                                                              {"steady", &TickOptions::steady},
                                                              {"allmarks", &TickOptions::allMarks},
                                                              {"occlusion", &TickOptions::occlusion},
                                                              {"holdthrough", &TickOptions::holdThrough}};
    const auto it = switches.find(name);
    return it == switches.end() ? nullptr : &(tick.*(it->second));
}

// Splits at the first equals sign: "noise=off" gives the name "noise" and the value "off", and
// clears CBNoise. "noise" alone has no target, and "noise=on=off" has the value "on=off", so both
// are refused. On failure `tick` is unchanged.
bool applySet(TickOptions& tick, const std::string& setting, std::string& error) {
    const auto equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    bool* target = equals == std::string::npos ? nullptr : switchNamed(tick, name);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    if (target == nullptr || (value != "on" && value != "off")) {
        error = argumentBytes(CommandLine::tr("bad --set '%1': expected NAME=on|off with NAME one of binary, vflip, "
                                              "labeling, noise, findmark, tracking, mv, refine, adaptive, steady, "
                                              "allmarks, occlusion, holdthrough")
                                  .arg(argumentText(setting)));
        return false;
    }
    *target = value == "on";
    return true;
}

bool parseCount(const std::string& text, int& count) {
    // Text that is not a whole number becomes 0 and so fails the same test as a typed 0. `count`
    // is overwritten even when the result is false.
    count = parseWholeNumber(text).value_or(0);
    return count >= 1;
}

// Built anew on each call, so the descriptions are translated with the language installed at that
// moment. An option with a value name, such as SRC, takes a value; the others are plain switches.
QList<QCommandLineOption> processOptionList() {
    return {
        {{QStringLiteral("h"), QStringLiteral("help")}, CommandLine::tr("Show this help and exit.")},
        {QStringLiteral("input"),
         CommandLine::tr("The source: a camera index, a video or picture file, a numbered\n"
                         "picture pattern (frames/%04d.png), a folder of pictures, a stream\n"
                         "URL, or demo[:WIDTHxHEIGHT] (the demo camera)."),
         QStringLiteral("SRC")},
        {QStringLiteral("frames"), CommandLine::tr("Ticks at most (default: until the source ends)."),
         QStringLiteral("N")},
        {QStringLiteral("set"),
         CommandLine::tr("Switch a stage (binary, vflip, labeling, noise, findmark,\n"
                         "tracking, mv) or a tracking option (refine, adaptive, steady,\n"
                         "allmarks, occlusion, holdthrough); may be repeated."),
         QStringLiteral("NAME=on|off")},
        {QStringLiteral("picture"), CommandLine::tr("The user picture (default: zem.jpg in the working folder)."),
         QStringLiteral("FILE")},
        {QStringLiteral("jpg"), CommandLine::tr("Warp the user picture instead of the animation.")},
        {QStringLiteral("out"),
         CommandLine::tr("Write what the window would show: a .png (the last picture),\n"
                         "a .mp4 or .avi video, or a folder of numbered PNGs."),
         QStringLiteral("PATH")},
        {QStringLiteral("json"), CommandLine::tr("Print a JSON line per tick on standard output.")},
    };
}

}  // namespace

std::optional<ProcessOptions> parseProcessOptions(const std::vector<std::string>& args, std::string& error) {
    QCommandLineParser parser;
    parser.addOptions(processOptionList());
    ProcessOptions options;
    // The names in braces are the options that have a value name in processOptionList; keep the
    // two in step.
    if (!readCommandArguments(parser, args, {"input", "frames", "set", "picture", "out"}, options.help, error)) {
        return std::nullopt;
    }
    // Has to come before the check for --input, or `--help` alone would be refused.
    if (options.help) return options;
    if (!parser.isSet(QStringLiteral("input"))) {
        error = CommandLine::tr("--input is required").toStdString();
        return std::nullopt;
    }
    options.input = argumentBytes(parser.value(QStringLiteral("input")));
    // Without --frames the field stays empty, which runProcess takes as the source's own length.
    // An explicit 0 is an error, not a way to ask for no limit.
    if (parser.isSet(QStringLiteral("frames"))) {
        const std::string value = argumentBytes(parser.value(QStringLiteral("frames")));
        int count = 0;
        if (!parseCount(value, count)) {
            error = argumentBytes(
                CommandLine::tr("bad --frames '%1': expected a whole number from 1").arg(argumentText(value)));
            return std::nullopt;
        }
        options.frames = count;
    }
    // values() keeps the order of the command line, so "--set noise=on --set noise=off" ends with
    // noise off. One bad setting discards the whole parse, earlier good settings included.
    for (const QString& setting : parser.values(QStringLiteral("set"))) {
        if (!applySet(options.tick, argumentBytes(setting), error)) return std::nullopt;
    }
    // Only the name is stored; whether the picture can be read is found out in runProcess.
    if (parser.isSet(QStringLiteral("picture"))) {
        options.picture = argumentBytes(parser.value(QStringLiteral("picture")));
    }
    if (parser.isSet(QStringLiteral("out"))) options.out = argumentBytes(parser.value(QStringLiteral("out")));
    // Chooses the user picture as the overlay source. Without --jpg the default of TickOptions
    // stands, so --picture alone names a file but does not select it.
    if (parser.isSet(QStringLiteral("jpg"))) options.tick.CBoxSource = 1;
    options.json = parser.isSet(QStringLiteral("json"));
    return options;
}

std::string processHelpText() {
    return helpText(CommandLine::tr("Usage: camar process --input SRC [options]\n\n"
                                    "Runs the frame loop of the window without a window on every frame\n"
                                    "of SRC. Exit status: 0 done, 1 a failure while running, 2 bad\n"
                                    "arguments or a source or output that cannot be opened."),
                    processOptionList());
}

}  // namespace camar
