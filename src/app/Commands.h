#pragma once

#include <platform/core/Selector.h>

// Every action a menu item, button or control sends, declared once and spelled as the interface files spell it.
// Senders and handlers name these constants, so a misspelt command does not build; an action that no
// handler performs gives a fault line naming it.
namespace command {

using platform::Selector;

// The menu's items and the events' rows and buttons, performed by the application's delegate.
inline constexpr Selector openFmtWindow { "openFmtWindow" };
inline constexpr Selector openCalendar { "openCalendar" };
inline constexpr Selector openTimeSettings { "openTimeSettings" };
inline constexpr Selector quit { "quit" };
inline constexpr Selector openMenu { "openMenu" };
inline constexpr Selector showEventsOfDay { "showEventsOfDay:" };
inline constexpr Selector showEventDetails { "showEventDetails:" };
inline constexpr Selector joinEvent { "joinEvent:" };
inline constexpr Selector openEventInCalendar { "openEventInCalendar:" };
inline constexpr Selector openEventLink { "openEventLink:" };

// The month grid's buttons and day cells, performed by the calendar view.
inline constexpr Selector monthBackAction { "monthBackAction:" };
inline constexpr Selector todayAction { "todayAction:" };
inline constexpr Selector monthForwardAction { "monthForwardAction:" };
inline constexpr Selector dayCellAction { "dayCellAction:" };

// An event's row and its buttons, performed by the row or by its details.
inline constexpr Selector eventRowAction { "eventRowAction:" };
inline constexpr Selector joinAction { "joinAction:" };
inline constexpr Selector openInCalendarAction { "openInCalendarAction:" };

// The preferences window's controls (named in its interface file), performed by its view controller.
inline constexpr Selector addCalendarFolder { "addCalendarFolder:" };
inline constexpr Selector addCalendarFile { "addCalendarFile:" };
inline constexpr Selector removeCalendar { "removeCalendar:" };
inline constexpr Selector addCalendarURL { "addCalendarURL:" };
inline constexpr Selector calendarSwitched { "calendarSwitched:" };
inline constexpr Selector allowCalendarAccess { "allowCalendarAccess:" };
inline constexpr Selector checkboxPressed { "checkboxPressed:" };
inline constexpr Selector dateFormatChanged { "dateFormatChanged:" };
inline constexpr Selector helpButtonPressed { "helpButtonPressed:" };
inline constexpr Selector firstWeekdayChanged { "firstWeekdayChanged:" };
inline constexpr Selector upcomingDaysChanged { "upcomingDaysChanged:" };
inline constexpr Selector holidayRegionChanged { "holidayRegionChanged:" };
inline constexpr Selector addWorldClock { "addWorldClock:" };
inline constexpr Selector removeWorldClock { "removeWorldClock:" };

} // namespace command
