/*
 * Builds the palette for menus and for windows that pop up like them. The light one is the
 * application style's standard palette as it stands; the dark one starts from it and overrides
 * colours, so roles not set here keep the style's values.
 */
#include "MenuPalette.h"

#include <QApplication>
#include <QStyle>

namespace platform {

QPalette menuPalette(bool dark)
{
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark)
        return palette;
    const QColor window(0x2B, 0x2B, 0x2D);
    const QColor text(0xF2, 0xF2, 0xF2);
    const QColor dimmed(0x8E, 0x8E, 0x93);
    const QColor selection(0x00, 0x63, 0xE1);
    // setColor with a group changes that group alone, so each of the three is filled; only the
    // text roles differ for disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, window);
        // Shades are percentages of the window colour's brightness, so they follow when it
        // changes: its brightness of 45 becomes 54 with lighter(120) and 30 with darker(150).
        palette.setColor(group, QPalette::AlternateBase, window.lighter(115));
        palette.setColor(group, QPalette::Button, window.lighter(120));
        palette.setColor(group, QPalette::WindowText, disabled ? dimmed : text);
        palette.setColor(group, QPalette::Text, disabled ? dimmed : text);
        palette.setColor(group, QPalette::ButtonText, disabled ? dimmed : text);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Light, window.lighter(160));
        palette.setColor(group, QPalette::Midlight, window.lighter(130));
        palette.setColor(group, QPalette::Mid, window.lighter(140));
        palette.setColor(group, QPalette::Dark, window.darker(150));
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::ToolTipBase, window);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    return palette;
}

} // namespace platform
