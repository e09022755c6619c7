#pragma once

#include <platform/core/Geometry.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Color.h>
#include <platform/graphics/Font.h>

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QString>
#include <QTextDocument>

#include <cmath>
#include <optional>
#include <string>

namespace platform {

inline QString toQString(const std::string& text) { return QString::fromStdString(text); }

// The colour as it looks now, for the current appearance.
inline QColor toQColor(const Color& color)
{
    Color::Components c = color.resolved();
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
        static_cast<float>(c.alpha));
}

// A size in points is a size in device-independent pixels.
inline QFont toQFont(const Font& font)
{
    QFont qfont(QString::fromStdString(font.familyName()));
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize()))));
    switch (font.weight()) {
    case FontWeight::Light:
        qfont.setWeight(QFont::Light);
        break;
    case FontWeight::Regular:
        qfont.setWeight(QFont::Normal);
        break;
    case FontWeight::Bold:
        qfont.setWeight(QFont::Bold);
        break;
    }
    qfont.setItalic(font.isItalic());
    return qfont;
}

// The system font nearest to a widget's font (fonts of interface files are the system's).
inline Font fontFromQFont(const QFont& qfont)
{
    QFontInfo info(qfont);
    FontWeight weight = info.weight() >= QFont::DemiBold ? FontWeight::Bold
        : info.weight() <= QFont::Light                  ? FontWeight::Light
                                                         : FontWeight::Regular;
    return Font::systemFontOfSize(info.pixelSize(), weight).withItalic(info.italic());
}

// Mnemonics are never wanted: '&' in a title is an ampersand.
inline QString withoutMnemonics(const std::string& title) { return toQString(title).replace('&', "&&"); }

// Qt shows a tooltip that looks like markup as rich text; such a text goes out escaped, so that what
// shows is exactly the text.
inline QString plainToolTip(const std::optional<std::string>& toolTip)
{
    QString text = toolTip ? toQString(*toolTip) : QString();
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

inline Qt::Alignment toQtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

inline TextAlignment fromQtAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return TextAlignment::Right;
    if (alignment & Qt::AlignHCenter)
        return TextAlignment::Center;
    return TextAlignment::Left;
}

} // namespace platform
