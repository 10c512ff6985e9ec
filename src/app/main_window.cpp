/*
 * Turns the window's arguments into options and runs the window until it closes. The source's name
 * goes from the options into an opener handed to the form, so the source is opened when that
 * opener is called and not here. A source that cannot be opened is reported on standard error, and
 * the opener returns an empty result.
 */
#include "app/main_window.h"

#include "app/display.h"
#include "app/form_main.h"
#include "app/form_main_menu.h"
#include "app/language.h"
#include "app/sources/open_frame_source.h"
#include "help/form_help.h"
#include "platform/application.h"

#include <QSettings>

#include <opencv2/core/utils/logger.hpp>

#include <iostream>

namespace camar {
namespace {

// Opens the source a user names, saying why in one line when it cannot.
TFormMain::CameraOpener openSourceNamed(const std::string& source) {
    // The name is captured by copy, because the opener can outlive the argument.
    return [source] {
        std::string error;
        auto camera = openFrameSource(source, error);
        if (!camera) std::cerr << "camar: " << error << '\n';
        return camera;
    };
}

}  // namespace

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error) {
    WindowOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--source") {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        if (i + 1 == args.size() || args[i + 1].empty()) {
            error = "--source needs a camera index, a file, a URL or demo";
            return std::nullopt;
        }
        // The index also steps over the value; a repeated --source replaces the earlier one.
        options.source = args[++i];
    }
    return options;
}

int runMainWindow(int& argc, char** argv, const WindowOptions& options) {
    // The library's own diagnostics about a missing camera would only repeat our one line.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    // Declared before the form and the menu that use it, so it is destroyed after them.
    TM Display;
    TApplication application(argc, argv);
    try {
        QSettings settings(QStringLiteral("camar"), QStringLiteral("camar"));
        useLanguage(settings.value(QStringLiteral("language")).toString());
        TFormMain FormMain(Display, openSourceNamed(options.source));
        FormMain.ShowHelp = showHelpWindow;
        // The last argument tells whether a source other than the default was named; "--source 0"
        // counts as the default.
        FormMainMenu menu(FormMain, Display, openSourceNamed, settings, options.source,
                          options.source != WindowOptions{}.source);
        FormMain.show();
        return application.exec();
    } catch (const std::exception& error) {
        std::cerr << "camar: " << error.what() << '\n';
        // The application still exists here, while the form and the menu are already gone.
        application.ShowException(&error);
        return 1;
    }
}

}  // namespace camar
