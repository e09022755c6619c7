/*
 * Answers a program's help and version requests and refuses a command line it cannot accept,
 * leaving the caller an exit status or the go-ahead. Options are registered first, then process
 * parses the arguments, and value reads what that parse left in the parser. The parser holds the
 * accepted options, while shown_ keeps, in order of addition, those that the help text lists.
 */
#include "CommandLine.h"

#include <platform/core/FaultLine.h>

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform {

namespace {

    const QCommandLineOption helpOption(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and quit."));
    const QCommandLineOption versionOption(
        { QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Show the version and quit."));

    // The options QGuiApplication and QApplication take out of the arguments themselves.
    QList<QCommandLineOption> windowSystemOptions()
    {
        QList<QCommandLineOption> options;
        // A value name makes the parser take the next argument as the value. Without it,
        // "offscreen" in "-platform offscreen" would count as a positional argument, which process
        // refuses.
        for (const char* name : { "platform", "platformpluginpath", "platformtheme", "plugin", "display",
                 "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "name" })
            options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
        for (const char* name : { "reverse", "widgetcount" })
            options.append(QCommandLineOption(QString::fromLatin1(name), QString()));
        for (QCommandLineOption& option : options)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        return options;
    }

    void print(const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    }

} // namespace

CommandLine::CommandLine(std::string program, QString description, WindowSystemOptions windowSystem)
    : program_(std::move(program))
    , description_(std::move(description))
{
    // Qt's options come with one dash ("-platform offscreen"), as its documentation gives them.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addOption(helpOption);
    addOption(versionOption);
    // These go straight to the parser and not into shown_, so they are accepted but helpText does
    // not list them.
    if (windowSystem == WindowSystemOptions::Accepted)
        parser_.addOptions(windowSystemOptions());
}

void CommandLine::addOption(const QCommandLineOption& option)
{
    parser_.addOption(option);
    shown_.append(option);
}

std::optional<int> CommandLine::process(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // parse only reports a failure, where QCommandLineParser's own process would end the program
    // itself. Errors are checked before help, so "--help" beside an unknown option still gives
    // status 2.
    if (!parser_.parse(arguments)) {
        reportFault(parser_.errorText().toStdString() + " (see --help)", program_);
        return 2;
    }
    if (!parser_.positionalArguments().isEmpty()) {
        reportFault(
            "takes no arguments: '" + parser_.positionalArguments().constFirst().toStdString() + "' (see --help)",
            program_);
        return 2;
    }
    // Help is tested before version, so with both given only the help is printed.
    if (parser_.isSet(helpOption)) {
        print(helpText());
        return 0;
    }
    if (parser_.isSet(versionOption)) {
        print(QString::fromStdString(program_) + QStringLiteral(" " VELMORA_VERSION "\n"));
        return 0;
    }
    return std::nullopt;
}

// Meaningful only after process has parsed. An option given several times yields its last value,
// an absent one its default, or an empty string without one.
QString CommandLine::value(const QCommandLineOption& option) const { return parser_.value(option); }

QString CommandLine::helpText() const
{
    QStringList names;
    for (const QCommandLineOption& option : shown_) {
        QStringList spelled;
        // The names "h" and "help" become "-h, --help".
        for (const QString& name : option.names())
            spelled.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString text = spelled.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            text += QStringLiteral(" <") + option.valueName() + QLatin1Char('>');
        names.append(text);
    }
    // The longest spelling sets the column: with just "-h, --help" (10) and "-v, --version" (13),
    // names are padded to 15 characters. names and shown_ share their indexes.
    qsizetype width = 0;
    for (const QString& text : names)
        width = std::max(width, text.size());
    QString help = QStringLiteral("Usage: ") + QString::fromStdString(program_) + QStringLiteral(" [options]\n")
        + description_ + QStringLiteral("\n\nOptions:\n");
    for (qsizetype i = 0; i < shown_.size(); ++i)
        help += QStringLiteral("  ") + names[i].leftJustified(width + 2) + shown_[i].description() + QLatin1Char('\n');
    return help;
}

} // namespace platform
