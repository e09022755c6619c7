#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <optional>
#include <string>

namespace platform {

// What every Velmora executable answers before it starts anything, display or bus: --help and --version
// print to standard output and end the process with status 0; an option it does not know, a missing value
// or an argument it takes none of ends it with status 2 after one fault line. The options Qt itself reads
// from a graphical program's command line (-platform, -display, -style...) may be let through.
class CommandLine {
public:
    enum class WindowSystemOptions { Refused, Accepted };

    CommandLine(std::string program, QString description, WindowSystemOptions);
    void addOption(const QCommandLineOption& option);
    // The exit status when the process should end now; nothing when it should go on.
    std::optional<int> process(int argc, char** argv);
    QString value(const QCommandLineOption& option) const;

private:
    QString helpText() const;

    std::string program_;
    QString description_;
    QCommandLineParser parser_;
    QList<QCommandLineOption> shown_;
};

} // namespace platform
