#include "app/command_line.h"

#include <QStringList>

#include <algorithm>

namespace camar {
namespace {

// The option as the user wrote it: the argument of that name, up to an equals sign.
QString spelledAs(const QString& name, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        const QString text = QString::fromStdString(arg);
        if (text == QStringLiteral("--")) break;
        if (!text.startsWith(QLatin1Char('-'))) continue;
        const QString spelled = text.section(QLatin1Char('='), 0, 0);
        QString bare = spelled;
        while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
        if (bare == name) return spelled;
    }
    return QStringLiteral("--") + name;
}

QString namesColumn(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) {
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString column = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) column += QLatin1Char(' ') + option.valueName();
    return column;
}

}  // namespace

std::string versionLine() { return "camar " CAMAR_VERSION; }

bool parseArguments(QCommandLineParser& parser, const std::vector<std::string>& args, std::string& error) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QStringList list{QStringLiteral("camar")};
    for (const std::string& arg : args) list << QString::fromStdString(arg);
    if (parser.parse(list)) return true;
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        error = CommandLine::tr("unknown option '%1'").arg(spelledAs(unknown.front(), args)).toStdString();
    } else if (const QString last = QString::fromStdString(args.back());
               last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('='))) {
        // A known option as the last argument fails only for want of its value.
        error = CommandLine::tr("%1 needs a value").arg(last).toStdString();
    } else {
        error = CommandLine::tr("bad arguments: %1").arg(parser.errorText()).toStdString();
    }
    return false;
}

bool valuesGiven(const QCommandLineParser& parser, const QString& name, std::string& error) {
    const QStringList values = parser.values(name);
    if (std::none_of(values.begin(), values.end(), [](const QString& value) { return value.isEmpty(); })) return true;
    error = CommandLine::tr("%1 needs a value").arg(QStringLiteral("--") + name).toStdString();
    return false;
}

std::string helpText(const QString& usage, const QList<QCommandLineOption>& options, const QString& epilogue) {
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) width = std::max(width, namesColumn(option).size());
    QString text = usage + QStringLiteral("\n\n") + CommandLine::tr("Options:") + QLatin1Char('\n');
    for (const QCommandLineOption& option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp)) continue;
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
