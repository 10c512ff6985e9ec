/*
 * Carries command line arguments from raw bytes to Qt's parser and back, words the parser's
 * failures and lays out the help text. Arguments are decoded by argumentText before parsing, with
 * bytes that are not UTF-8 kept as lone surrogates; messages that quote them go back through
 * argumentBytes, and readableLine escapes such bytes for display. The UTF-8 check at the top
 * decides for both argumentText and readableLine where a sequence ends.
 */
#include "app/command_line.h"

#include <QStringList>

#include <algorithm>

namespace camar {
namespace {

// The length of the valid UTF-8 sequence that starts `text`, or 0 when none does (a stray
// continuation byte, an overlong form, a surrogate, a code point beyond U+10FFFF, a sequence
// cut short).
std::size_t utf8Length(std::string_view text) {
    // Read as unsigned, because a plain char may be negative and would fail the comparisons with
    // 0x80 and above. The first byte is read at once, so `text` must not be empty; both callers
    // loop only while bytes remain.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form of something under U+0800;
        // after ED one above 9F would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so no byte past the end is read. Only the second byte has narrowed
    // bounds; the later ones take the full 80 to BF.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

constexpr char16_t kEscapedByte = 0xDC00;  // + the byte, for bytes 0x80 to 0xFF

// The option as the user wrote it: the argument of that name, up to an equals sign.
QString spelledAs(const QString& name, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        const QString text = argumentText(arg);
        // Whatever follows a bare "--" is not an option, so the search ends there.
        if (text == QStringLiteral("--")) break;
        if (!text.startsWith(QLatin1Char('-'))) continue;
        const QString spelled = text.section(QLatin1Char('='), 0, 0);
        QString bare = spelled;
        while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
        // All leading dashes are dropped for the comparison but kept in the result: for the name
        // "colour", the argument `-colour=red` gives "-colour".
        if (bare == name) return spelled;
    }
    // Reached when no argument matches the name the parser reported; the usual two dashes are then
    // assumed.
    return QStringLiteral("--") + name;
}

// Builds the left column of the help, such as "-h, --help" or "--out FILE". helpText measures and
// prints with this same function, so the widths agree.
QString namesColumn(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) {
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString column = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) column += QLatin1Char(' ') + option.valueName();
    return column;
}

// The value of `name` checked to be given and not empty: false with "--NAME needs a value" in
// `error` for an empty value, where any one of the repeated values counts.
bool valuesGiven(const QCommandLineParser& parser, const QString& name, std::string& error) {
    // An option that was not given and has no default yields an empty list, which passes; whether
    // it is required is left to the caller.
    const QStringList values = parser.values(name);
    if (std::none_of(values.begin(), values.end(), [](const QString& value) { return value.isEmpty(); })) return true;
    error = CommandLine::tr("%1 needs a value").arg(QStringLiteral("--") + name).toStdString();
    return false;
}

}  // namespace

QString argumentText(std::string_view bytes) {
    QString text;
    while (!bytes.empty()) {
        const std::size_t length = utf8Length(bytes);
        if (length == 0) {
            // The byte E9 on its own becomes U+DCE9. Only one byte is taken, so decoding resumes
            // at the next one.
            text += QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
        } else {
            text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}

std::string argumentBytes(const QString& text) {
    std::string bytes;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k].unicode();
        // A surrogate pair is converted whole and its second half skipped. Otherwise U+1F480,
        // stored as D83D DC80, would have that half mistaken for an escaped byte 80.
        if (QChar::isHighSurrogate(unit) && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
            bytes += text.mid(k, 2).toStdString();
            ++k;
        } else if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
            bytes += static_cast<char>(unit - kEscapedByte);
        } else {
            bytes += QString(QChar(unit)).toStdString();
        }
    }
    return bytes;
}

std::string readableLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    while (!text.empty()) {
        const std::size_t length = utf8Length(text);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text.front());
            // The high four bits come first, so the byte E9 prints as \xE9.
            line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            text.remove_prefix(1);
        } else {
            line += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return line;
}

std::string versionLine() { return "camar " CAMAR_VERSION; }

bool parseArguments(QCommandLineParser& parser, const std::vector<std::string>& args, std::string& error) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's parser skips the first entry as the program's name, so one is put in front of the
    // arguments.
    QStringList list{QStringLiteral("camar")};
    for (const std::string& arg : args) list << argumentText(arg);
    if (parser.parse(list)) return true;
    // Unknown options are looked at first, because the test on the last argument below assumes
    // that it names a known option.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // The message is turned back to bytes so that a quoted argument keeps the bytes it was
        // typed with.
        error = argumentBytes(CommandLine::tr("unknown option '%1'").arg(spelledAs(unknown.front(), args)));
    } else if (const QString last = argumentText(args.back());
               last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('='))) {
        // A known option as the last argument fails only for want of its value.
        error = argumentBytes(CommandLine::tr("%1 needs a value").arg(last));
    } else {
        error = argumentBytes(CommandLine::tr("bad arguments: %1").arg(parser.errorText()));
    }
    return false;
}

bool readCommandArguments(QCommandLineParser& parser, const std::vector<std::string>& args,
                          std::initializer_list<const char*> valued, bool& help, std::string& error) {
    if (!parseArguments(parser, args, error)) return false;
    // The caller's parser must define "help" as well as every name in `valued`. Since parsing
    // comes first, an unknown option is an error even beside --help, while an empty value is not.
    help = parser.isSet(QStringLiteral("help"));
    if (help) return true;
    if (!parser.positionalArguments().isEmpty()) {
        error = argumentBytes(CommandLine::tr("unknown option '%1'").arg(parser.positionalArguments().front()));
        return false;
    }
    // Stops at the first failure, so with several empty values `error` names the one listed first
    // in `valued`, not the one typed first.
    return std::all_of(valued.begin(), valued.end(),
                       [&](const char* name) { return valuesGiven(parser, QString::fromLatin1(name), error); });
}

std::string helpText(const QString& usage, const QList<QCommandLineOption>& options, const QString& epilogue) {
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) width = std::max(width, namesColumn(option).size());
    QString text = usage + QStringLiteral("\n\n") + CommandLine::tr("Options:") + QLatin1Char('\n');
    for (const QCommandLineOption& option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp)) continue;
        // The indent is the column plus two spaces on either side: with a column of 15, further
        // lines of a description start after 19 spaces, right under its first.
        const QString indent(width + 4, QLatin1Char(' '));
        QString description = option.description();
        description.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        text += QStringLiteral("  ") + namesColumn(option).leftJustified(width) + QStringLiteral("  ") + description +
                QLatin1Char('\n');
    }
    if (!epilogue.isEmpty()) text += QLatin1Char('\n') + epilogue + QLatin1Char('\n');
    return text.toStdString();
}

}  // namespace camar
