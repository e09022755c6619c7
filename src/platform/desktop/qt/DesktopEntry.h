#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// An application's desktop entry (the freedesktop.org format), found by its id in the applications
// folders of XDG_DATA_HOME and XDG_DATA_DIRS. Only what launching needs is read.
class DesktopEntry final {
public:
    // The entry with that id ("org.gnome.Calendar.desktop"); nullopt when the id is not a plain entry
    // name or no such entry exists.
    static std::optional<DesktopEntry> withId(const QString& id);
    static std::optional<DesktopEntry> fromText(const QString& text);

    // The program and its arguments from the Exec line, without the field codes for files and URLs
    // (the application is started with none). Empty when there is no usable Exec line.
    QStringList command() const { return command_; }

private:
    QStringList command_;
};

} // namespace platform
