/*
 * Turns an image into SVG text by replaying its drawing into a ShapeRecorder and writing the
 * recorded shapes as path elements. Ordinary images keep their own colours. Template images get
 * style sheets, then a ring for each shape, then the shapes themselves in the current text colour.
 * Opacity travels apart from colour throughout, because the colour names written here carry no
 * alpha.
 */
#include "PanelIconSvg.h"

#include "ShapeRecorder.h"
#include <platform/graphics/Image.h>
#include <platform/graphics/qt/ImageImpl.h>

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace platform {

namespace {

    // Half the outline's width, in the image's points: about a pixel at the panels' sizes.
    constexpr qreal outlineReach = 1.0;

    // The outline shows where nothing colours the icon: in the document as it is. Plasma replaces the
    // colour scheme's style sheet (and so the rule that shows it); GTK and GNOME Shell draw a symbolic icon
    // inside a document of their own, where the second rule hides it.
    QByteArray styleSheets(const QColor& strokes)
    {
        // The rings carry visibility="hidden" as an attribute, which any matching style rule
        // overrides. The first sheet therefore shows them, and they stay hidden if it is replaced.
        // In a nested document "svg svg .Outline" wins over ".Outline" by its higher specificity.
        return "  <style id=\"current-color-scheme\" type=\"text/css\">.ColorScheme-Text { color:"
            + strokes.name(QColor::HexRgb).toLatin1() + "; } .Outline { visibility: visible; }</style>\n"
            + "  <style type=\"text/css\">svg svg .Outline { visibility: hidden; }</style>\n";
    }

    // Thousandths of a unit are finer than any panel's pixels.
    QByteArray number(qreal value) { return QByteArray::number(std::round(value * 1000) / 1000, 'g', 12); }

    // Qt stores a cubic curve as one CurveToElement and two CurveToDataElements, which come out as
    // "C1 2 3 4 5 6". A move to (0, 0) and a line to (10, 2.34567) give "M0 0L10 2.346". Subpaths
    // are not closed explicitly, since an SVG fill closes them itself.
    QByteArray pathData(const QPainterPath& path)
    {
        QByteArray data;
        for (int i = 0; i < path.elementCount(); ++i) {
            QPainterPath::Element element = path.elementAt(i);
            switch (element.type) {
            case QPainterPath::MoveToElement:
                data += 'M';
                break;
            case QPainterPath::LineToElement:
                data += 'L';
                break;
            case QPainterPath::CurveToElement:
                data += 'C';
                break;
            case QPainterPath::CurveToDataElement:
                data += ' ';
                break;
            }
            data += number(element.x) + ' ' + number(element.y);
        }
        return data;
    }

    // fill is complete attribute text, so callers can add a class or visibility to it. The fill
    // rule must be written out: SVG assumes nonzero, while a QPainterPath starts as even-odd, and
    // the wrong rule would fill holes.
    QByteArray pathElement(const QByteArray& fill, const QPainterPath& outline, qreal opacity)
    {
        QByteArray alpha = opacity >= 1 ? QByteArray() : " fill-opacity=\"" + number(opacity) + '"';
        QByteArray rule = outline.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
        return "  <path " + fill + alpha + " fill-rule=\"" + rule + "\" d=\"" + pathData(outline) + "\"/>\n";
    }

    QByteArray outlineElement(const ShapeRecorder::Shape& shape, const QColor& colour)
    {
        QPainterPathStroker stroker;
        // A stroke is centred on its path, so a width of 2 reaches 1 outside the shape; the inner
        // half lies beneath the shape drawn later.
        stroker.setWidth(2 * outlineReach);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath ring = stroker.createStroke(shape.outline);
        // A stroke's outline can overlap itself, and under the even-odd rule the overlaps would
        // become holes.
        ring.setFillRule(Qt::WindingFill);
        return pathElement(
            "class=\"Outline\" visibility=\"hidden\" fill=\"" + colour.name(QColor::HexRgb).toLatin1() + '"', ring,
            shape.colour.alphaF());
    }

    QByteArray svgOpening(qreal width, qreal height)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height)
            + "\" viewBox=\"0 0 " + number(width) + ' ' + number(height) + "\">\n";
    }

} // namespace

QByteArray PanelIconSvg::documentOf(const Image& image, PanelIcon::Appearance appearance)
{
    Size size = image.size();
    ShapeRecorder recorder(QSizeF(size.width, size.height));
    {
        // The painter's scope ends before the shapes are read, so painting is finished by then.
        QPainter painter(&recorder);
        image.impl().drawing->render(painter);
    }
    QByteArray document = svgOpening(size.width, size.height);
    if (!image.isTemplate()) {
        for (const ShapeRecorder::Shape& shape : recorder.shapes())
            document += pathElement(
                "fill=\"" + shape.colour.name(QColor::HexRgb).toLatin1() + '"', shape.outline, shape.colour.alphaF());
        return document + "</svg>\n";
    }
    bool dark = appearance == PanelIcon::Appearance::Dark;
    QColor strokes = dark ? Qt::white : Qt::black;
    document += styleSheets(strokes);
    // All rings are written before any shape, because SVG paints later elements on top. In a
    // single pass, one shape's ring would cover parts of its neighbours.
    for (const ShapeRecorder::Shape& shape : recorder.shapes())
        document += outlineElement(shape, dark ? Qt::black : Qt::white);
    for (const ShapeRecorder::Shape& shape : recorder.shapes())
        document
            += pathElement("class=\"ColorScheme-Text\" fill=\"currentColor\"", shape.outline, shape.colour.alphaF());
    return document + "</svg>\n";
}

QByteArray PanelIconSvg::blankDocument() { return svgOpening(1, 16) + "</svg>\n"; }

} // namespace platform
