#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace platform {
class Font;
class Menu;
class StatusItem;
class View;
class Window;
}
class EventDetailsView;

// Describes what the panel, the menu and the preferences window show, as velmora-render's JSON.
class ViewTreeJson {
public:
    static QJsonObject statusItem(const platform::StatusItem& item);
    static QJsonObject menu(const platform::Menu& menu);
    static QJsonObject view(const platform::View& view);
    static QJsonObject font(const platform::Font& font);
    // What the details window of an event shows.
    static QJsonObject details(const EventDetailsView& details);
};
