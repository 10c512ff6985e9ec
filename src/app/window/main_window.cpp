#include "app/window/main_window.h"

#include "app/command_line.h"
#include "app/language.h"
#include "app/window/display.h"
#include "app/window/form_main.h"
#include "app/window/form_main_menu.h"
#include "help/form_help.h"
#include "platform/controls/application.h"
#include "sources/file_kind.h"
#include "sources/open_frame_source.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <opencv2/core/utils/logger.hpp>

#include <algorithm>
#include <iostream>

namespace camar {
namespace {

// Opens the source a user names, saying why in one line when it cannot.
TFormMain::CameraOpener openSourceNamed(const std::string& source) {
    return [source] {
        std::string error;
        auto camera = openFrameSource(source, error);
        if (!camera) std::cerr << "camar: " << readableLine(error) << '\n';
        return camera;
    };
}

const QString kSource = QStringLiteral("source");
const QString kListCameras = QStringLiteral("list-cameras");

// Qt's own options, which the application object takes out of the arguments: those of every
// Qt program with a window, and those of the X11 platform. They are read here only to be let
// through, so they are left out of the help.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry"}) {
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE")));
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb"}) {
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    }
    for (QCommandLineOption& option : options) option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

QList<QCommandLineOption> windowOptionList() {
    QList<QCommandLineOption> options{
        {{QStringLiteral("h"), QStringLiteral("help")}, CommandLine::tr("Show this help and exit.")},
        {QStringLiteral("version"), CommandLine::tr("Show the version and exit.")},
        {kSource,
         CommandLine::tr("What the On button opens (default: camera 0):\n"
                         "what process --input takes."),
         QStringLiteral("SRC")},
        {kListCameras, CommandLine::tr("List the video capture devices, one a line, and exit.")},
    };
    options.append(qtOptions());
    return options;
}

}  // namespace

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error) {
    // A source left out or empty is told what a source is.
    const std::string sourceMissing =
        CommandLine::tr("--source needs a camera index, a file, a URL or demo").toStdString();
    QCommandLineParser parser;
    parser.addOptions(windowOptionList());
    if (!parseArguments(parser, args, error)) {
        if (args.back() == "--source" || args.back() == "-source") error = sourceMissing;
        return std::nullopt;
    }
    WindowOptions options;
    const QStringList given = parser.optionNames();
    const auto first = std::find_if(given.begin(), given.end(), [](const QString& name) {
        return name == QStringLiteral("h") || name == QStringLiteral("help") || name == QStringLiteral("version") ||
               name == kListCameras;
    });
    if (first != given.end()) {
        options.action = *first == QStringLiteral("version") ? WindowOptions::Action::Version
                         : *first == kListCameras            ? WindowOptions::Action::ListCameras
                                                             : WindowOptions::Action::Help;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = argumentBytes(CommandLine::tr("unknown argument '%1'").arg(parser.positionalArguments().front()));
        return std::nullopt;
    }
    if (parser.isSet(kSource) && parser.value(kSource).isEmpty()) {
        error = sourceMissing;
        return std::nullopt;
    }
    if (parser.isSet(kSource)) options.source = argumentBytes(parser.value(kSource));
    return options;
}

std::unique_ptr<QSettings> openWindowSettings(std::ostream& err) {
    // The files QSettings reads for organisation and application "camar", the user's first,
    // each followed by the organisation's: it reads them as it is made, which on a FIFO would
    // wait for ever.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& file :
             {folder + QStringLiteral("/camar/camar.conf"), folder + QStringLiteral("/camar.conf")}) {
            const std::string notFile = notRegularFile(QFile::encodeName(file).toStdString());
            if (notFile.empty()) continue;
            err << "camar: "
                << CommandLine::tr("settings file '%1' is %2: not read, starting with the stored defaults")
                       .arg(file, QString::fromStdString(notFile))
                       .toStdString()
                << '\n';
            // Settings without a file: read from nothing, kept in memory, written nowhere.
            return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        }
    }
    return std::make_unique<QSettings>(QStringLiteral("camar"), QStringLiteral("camar"));
}

std::string windowHelpText() {
    return helpText(CommandLine::tr("Usage: camar [options]\n"
                                    "       camar process --input SRC [options]\n"
                                    "       camar mark --out FILE [options]\n\n"
                                    "Finds a mark drawn on paper in the camera picture and warps an\n"
                                    "animation or the picture zem.jpg of the working folder onto it."),
                    windowOptionList(),
                    CommandLine::tr("Qt's own options (-platform, -style, -qwindowgeometry, ...) are passed\n"
                                    "to Qt. camar process --help, camar mark --help: the options of the\n"
                                    "commands."));
}

int runMainWindow(int& argc, char** argv, const WindowOptions& options) {
    // The library's own diagnostics about a missing camera would only repeat our one line.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    TM Display;
    TApplication application(argc, argv);
    try {
        const std::unique_ptr<QSettings> stored = openWindowSettings(std::cerr);
        QSettings& settings = *stored;
        useLanguage(settings.value(QStringLiteral("language")).toString());
        TFormMain FormMain(Display, openSourceNamed(options.source));
        FormMain.showHelp = showHelpWindow;
        FormMainMenu menu(FormMain, Display, openSourceNamed, settings, options.source,
                          options.source != WindowOptions{}.source);
        FormMain.show();
        return application.exec();
    } catch (const std::exception& error) {
        std::cerr << "camar: " << error.what() << '\n';
        application.ShowException(&error);
        return 1;
    }
}

}  // namespace camar
