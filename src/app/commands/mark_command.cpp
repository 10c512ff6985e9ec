/*
 * Writes a page with one mark to print, as a command that needs no display. The arguments are
 * parsed into options, then either the help is printed or the page is written, with Qt's message
 * handler swapped for the length of that write. The parser and the help text use the same option
 * list, so an option added there appears in both. A failure ends as one prefixed line on `err` and
 * status 2.
 */
#include "app/commands/mark_command.h"

#include "app/command_line.h"
#include "app/language.h"
#include "sources/whole_number.h"

#include <QGuiApplication>
#include <QSettings>

#include <cstdio>
#include <memory>
#include <ostream>

namespace camar {
namespace {

constexpr const char* kPrefix = "camar mark: ";

// An entry with a value name at its end takes a value; "help" has none and is a switch. The names
// are repeated as strings in parseMarkOptions, so a renamed option must be changed there too.
QList<QCommandLineOption> markOptionList() {
    return {
        {{QStringLiteral("h"), QStringLiteral("help")}, CommandLine::tr("Show this help and exit.")},
        {QStringLiteral("out"),
         CommandLine::tr("The file to write: a .pdf, or a .png or .jpg picture at 300 dots\n"
                         "an inch."),
         QStringLiteral("FILE")},
        {QStringLiteral("paper"),
         CommandLine::tr("The paper: a4 or letter (default: letter in the United States\n"
                         "and Canada, a4 elsewhere, from the locale)."),
         QStringLiteral("a4|letter")},
        {QStringLiteral("size"), CommandLine::tr("The mark's width in millimetres, 20 to 180 (default: 100)."),
         QStringLiteral("MM")},
    };
}

// Qt's own notes (such as the offscreen platform's about a missing runtime folder) are kept off
// standard error while the page is made, so a failure is the command's one line; its critical
// and fatal messages still show.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The application object the page's fonts need, on the offscreen platform so no display is
// needed; none when the program has one already.
std::unique_ptr<QGuiApplication> applicationForPage() {
    // An application that already exists is used as it stands, with its own platform and language;
    // the caller then holds a null pointer and has nothing to destroy.
    if (QCoreApplication::instance() != nullptr) return nullptr;
    // QGuiApplication keeps referring to argc and argv for as long as it lives and may edit them,
    // so they are static, writable arrays rather than locals or string literals. The closing null
    // is not counted in argc.
    static int argc = 3;
    static char name[] = "camar";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // The caption speaks the window's language.
    QSettings settings(QStringLiteral("camar"), QStringLiteral("camar"));
    // Done once the application exists and before the page is drawn, so the caption comes out in
    // the chosen language.
    useLanguage(settings.value(QStringLiteral("language")).toString());
    return application;
}

// Writes the page `options` ask for; false with a line in `failure` when it cannot.
bool writePage(const MarkOptions& options, QString& failure) {
    // Held in a named variable so that the application outlives the writing of the page; an
    // unnamed result would be destroyed before the next line.
    const auto application = applicationForPage();
    // The locale decides only when --paper was not given.
    const MarkPaper paper = options.paper.value_or(defaultMarkPaper(QLocale()));
    return writeMarkPage(QString::fromStdString(options.out), paper, options.markMm, failure);
}

}  // namespace

// Returns nothing and sets `error` at the first problem found. With --help the other fields keep
// their starting values and must not be relied on.
std::optional<MarkOptions> parseMarkOptions(const std::vector<std::string>& args, std::string& error) {
    QCommandLineParser parser;
    parser.addOptions(markOptionList());
    MarkOptions options;
    if (!readCommandArguments(parser, args, {"out", "paper", "size"}, options.help, error)) return std::nullopt;
    // Comes before the check for --out, so `camar mark --help` works by itself.
    if (options.help) return options;
    if (!parser.isSet(QStringLiteral("out"))) {
        error = CommandLine::tr("--out is required").toStdString();
        return std::nullopt;
    }
    // When an option is repeated, value() gives the last one. Empty values were already refused by
    // readCommandArguments.
    options.out = parser.value(QStringLiteral("out")).toStdString();
    if (parser.isSet(QStringLiteral("paper"))) {
        const QString paper = parser.value(QStringLiteral("paper"));
        // Case is ignored, so "A4" and "Letter" are accepted too.
        if (paper.compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0) {
            options.paper = MarkPaper::A4;
        } else if (paper.compare(QStringLiteral("letter"), Qt::CaseInsensitive) == 0) {
            options.paper = MarkPaper::Letter;
        } else {
            error = CommandLine::tr("bad --paper '%1': expected a4 or letter").arg(paper).toStdString();
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("size"))) {
        const std::string value = parser.value(QStringLiteral("size")).toStdString();
        const std::optional<int> size = parseWholeNumber(value);
        // The missing value is tested first, since the bounds can only be compared once a number
        // was read. The help text spells the range out as 20 to 180, so a change to these
        // constants needs that text changed as well.
        if (!size || *size < kSmallestMarkMm || *size > kLargestMarkMm) {
            error = CommandLine::tr("bad --size '%1': expected a whole number of millimetres from %2 to %3")
                        .arg(QString::fromStdString(value))
                        .arg(kSmallestMarkMm)
                        .arg(kLargestMarkMm)
                        .toStdString();
            return std::nullopt;
        }
        // Without --size the width stays at the value MarkOptions starts with.
        options.markMm = *size;
    }
    return options;
}

std::string markHelpText() {
    return helpText(CommandLine::tr("Usage: camar mark --out FILE [options]\n\n"
                                    "Writes a page to print with one mark on it, drawn as camar finds\n"
                                    "it best, a line saying how to print it and a ruler of 5 cm to\n"
                                    "check the print. Exit status: 0 written, 2 bad arguments or a\n"
                                    "file that cannot be written."),
                    markOptionList());
}

int runMarkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseMarkOptions(args, error);
    if (!options) {
        err << kPrefix << error << CommandLine::tr(" (camar mark --help lists the options)").toStdString() << '\n';
        return 2;
    }
    if (options->help) {
        out << markHelpText();
        // The flush makes a failed write of the help count as status 1.
        return out.flush() ? 0 : 1;
    }
    // The handler is shared by the whole process, so the previous one is kept and put back before
    // the result is examined; success and failure both leave it as it was.
    const QtMessageHandler qtNotes = qInstallMessageHandler(keepQtQuiet);
    QString failure;
    const bool written = writePage(*options, failure);
    qInstallMessageHandler(qtNotes);
    if (!written) {
        err << kPrefix << failure.toStdString() << '\n';
        // A page that cannot be written shares status 2 with bad arguments, as the help text says;
        // success prints nothing.
        return 2;
    }
    return 0;
}

}  // namespace camar
