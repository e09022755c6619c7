/*
 * Holds a shared reference to its event while the item exists.
 */
#include "EventMenuItem.h"

EventMenuItem::EventMenuItem(
    const std::string& title, const platform::Selector& action, std::shared_ptr<platform::Event> event)
    : MenuItem(title, action, "")
    , event_(std::move(event))
{
}
