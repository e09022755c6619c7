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
    // Whether the entry is an application the desktop shows in its menus and that opens with no file given:
    // an entry meant for opening one file (NoDisplay, or a file or URL in its Exec line) does little or
    // nothing when started without one.
    bool opensWithoutFile() const { return shown_ && !takesFiles_; }

private:
    QStringList command_;
    bool shown_ = true;
    bool takesFiles_ = false;
};

} // namespace platform
