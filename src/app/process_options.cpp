/*
 * Turns the argument list into a ProcessOptions in one pass from left to right. Flags without a
 * value are handled first; the other options then take the next argument, which goes through
 * parseCount or applySet where its form matters. The first bad argument ends the pass with a
 * message, and a repeated option overrides the earlier one.
 */
#include "app/process_options.h"

#include <charconv>
#include <map>

namespace camar {
namespace {

bool* switchNamed(TickOptions& tick, const std::string& name) {
    // The table holds pointers to members, not addresses in one object, so it works for whichever
    // `tick` is passed. Its names are repeated in applySet's error message and must be kept in
    // step with it.
    const std::map<std::string, bool TickOptions::*> switches{
        {"binary", &TickOptions::CBBinary},     {"vflip", &TickOptions::CBVFlip},
        {"labeling", &TickOptions::CBLabeling}, {"noise", &TickOptions::CBNoise},
        {"findmark", &TickOptions::CBFindMark}, {"tracking", &TickOptions::CBMarkTracking},
        {"mv", &TickOptions::CBMV},             {"refine", &TickOptions::refine},
        {"adaptive", &TickOptions::adaptive},   {"steady", &TickOptions::steady},
        {"allmarks", &TickOptions::allMarks}};
    const auto it = switches.find(name);
    return it == switches.end() ? nullptr : &(tick.*(it->second));
}

bool applySet(TickOptions& tick, const std::string& setting, std::string& error) {
    const auto equals = setting.find('=');
    // Without '=' `equals` is npos and substr takes the whole text, but the target stays null, so
    // a bare "noise" is refused. "noise=on" splits into "noise" and "on"; a second '=' stays in
    // the value and fails the on/off test.
    const std::string name = setting.substr(0, equals);
    bool* target = equals == std::string::npos ? nullptr : switchNamed(tick, name);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    if (target == nullptr || (value != "on" && value != "off")) {
        error = "bad --set '" + setting +
                "': expected NAME=on|off with NAME one of binary, vflip, labeling, noise, findmark, tracking, mv, "
                "refine, adaptive, steady, allmarks";
        return false;
    }
    *target = value == "on";
    return true;
}

bool parseCount(const std::string& text, int& count) {
    // from_chars stops at the first character that does not fit, hence the test on `end`: "12x" is
    // refused, and so are "0", "-3" and numbers too large for int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && count >= 1;
}

}  // namespace

std::optional<ProcessOptions> parseProcessOptions(const std::vector<std::string>& args, std::string& error) {
    ProcessOptions options;
    bool haveInput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--jpg") {
            options.tick.CBoxSource = 1;
            continue;
        }
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        // Unknown names are turned away before a value is looked for, so the final else below can
        // only mean --out.
        if (arg != "--input" && arg != "--frames" && arg != "--set" && arg != "--picture" && arg != "--out") {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--out --json" takes "--json" as
        // the path.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--input") {
            options.input = value;
            haveInput = true;
        } else if (arg == "--frames") {
            int count = 0;
            if (!parseCount(value, count)) {
                error = "bad --frames '" + value + "': expected a whole number from 1";
                return std::nullopt;
            }
            options.frames = count;
        } else if (arg == "--set") {
            if (!applySet(options.tick, value, error)) return std::nullopt;
        } else if (arg == "--picture") {
            options.picture = value;
        } else {
            options.out = value;
        }
    }
    if (!haveInput) {
        error = "--input is required";
        return std::nullopt;
    }
    return options;
}

}  // namespace camar
