#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace camar {

// The translation context of the texts of camar's command line.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// "camar VERSION", the version of the build.
std::string versionLine();

// An argument's bytes as the text the parser reads, and back. Linux takes any bytes in a name,
// and a name must reach the file system as it was typed: valid UTF-8 is decoded, and every
// other byte becomes the lone surrogate U+DC80 + byte, which no decoded text holds, so
// argumentBytes(argumentText(b)) == b for any bytes b.
QString argumentText(std::string_view bytes);
std::string argumentBytes(const QString& text);

// A line of a message for the terminal: `text` with every byte that is not part of valid UTF-8
// written as \xNN, so a name that is not UTF-8 shows readably.
std::string readableLine(std::string_view text);

// Reads `args` (the arguments after the program's name or after its command) with `parser`,
// which takes long options after one dash or two (`-platform` as `--platform`), and values
// after a space or an equals sign. On an unknown option or an option missing its value,
// returns false with one line in `error` naming the option as it was typed:
// "unknown option '--colour'", "--input needs a value"; a value given to a switch
// (`--json=yes`) is refused with Qt's own words.
bool parseArguments(QCommandLineParser& parser, const std::vector<std::string>& args, std::string& error);

// How a command (process, mark) reads the arguments after its name: parseArguments, then
// -h or --help sets `help` and nothing else is checked; otherwise a word that is no option is
// "unknown option 'WORD'", and an option of `valued` given with an empty value is
// "--NAME needs a value" (any one of its repeated values counts).
// False with one line in `error` on any of these.
bool readCommandArguments(QCommandLineParser& parser, const std::vector<std::string>& args,
                          std::initializer_list<const char*> valued, bool& help, std::string& error);

// The help text: `usage` (its lines as given), a blank line, "Options:" and one entry an
// option not hidden from help, names and value in a column of their own, the description
// beside them (a description's further lines under its first), then `epilogue` if any.
std::string helpText(const QString& usage, const QList<QCommandLineOption>& options, const QString& epilogue = {});

}  // namespace camar
