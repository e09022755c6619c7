#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// The private folder, below the user's runtime folder, from which panels load an item's icons by name
// (the item's IconThemePath). An icon's name comes from its content, so a name always means the same
// picture, to every panel's cache and across restarts, and writers never disagree about a file.
class PanelIconFolder final : public QObject {
    Q_OBJECT
public:
    PanelIconFolder();

    QString path() const { return path_; }
    // Writes the SVG document away from the main thread; done runs on the main thread with the icon's name
    // once the file is in place, or with an empty name when it could not be written. The name ends in
    // "-symbolic" for a symbolic icon.
    enum class Kind { Plain, Symbolic };
    void exportIcon(const QByteArray& document, Kind kind, std::function<void(const QString& name)> done);
    // Gives the folder the current time as its modification time, away from the main thread; done runs on the
    // main thread. GTK notices new icons by their folder's time, in whole seconds: an icon written in the
    // second in which a panel last looked would go unnoticed without it.
    void touch(std::function<void()> done);

private:
    QString path_;
};

} // namespace platform
