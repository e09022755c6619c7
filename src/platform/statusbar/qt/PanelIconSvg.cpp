#include "PanelIconSvg.h"

#include "ShapeRecorder.h"
#include <platform/graphics/Image.h>
#include <platform/graphics/qt/ImageImpl.h>

#include <QPainter>

#include <cmath>

namespace platform {

namespace {

    // 4.5:1 against white and 4.6:1 against black.
    const QColor unrecolouredGrey(0x76, 0x76, 0x76);

    // Thousandths of a unit are finer than any panel's pixels.
    QByteArray number(qreal value) { return QByteArray::number(std::round(value * 1000) / 1000, 'g', 12); }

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

    QByteArray pathElement(const ShapeRecorder::Shape& shape, bool symbolic)
    {
        QByteArray fill = symbolic ? QByteArray("class=\"ColorScheme-Text\" fill=\"currentColor\"")
                                   : "fill=\"" + shape.colour.name(QColor::HexRgb).toLatin1() + '"';
        QByteArray opacity
            = shape.colour.alpha() == 255 ? QByteArray() : " fill-opacity=\"" + number(shape.colour.alphaF()) + '"';
        QByteArray rule = shape.outline.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
        return "  <path " + fill + opacity + " fill-rule=\"" + rule + "\" d=\"" + pathData(shape.outline) + "\"/>\n";
    }

    QByteArray svgOpening(qreal width, qreal height)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height)
            + "\" viewBox=\"0 0 " + number(width) + ' ' + number(height) + "\">\n";
    }

} // namespace

QByteArray PanelIconSvg::documentOf(const Image& image)
{
    Size size = image.size();
    ShapeRecorder recorder(QSizeF(size.width, size.height));
    {
        QPainter painter(&recorder);
        image.impl().drawing->render(painter);
    }
    bool symbolic = image.isTemplate();
    QByteArray document = svgOpening(size.width, size.height);
    if (symbolic) {
        document += "  <style id=\"current-color-scheme\" type=\"text/css\">.ColorScheme-Text { color:"
            + unrecolouredGrey.name(QColor::HexRgb).toLatin1() + "; }</style>\n";
    }
    for (const ShapeRecorder::Shape& shape : recorder.shapes())
        document += pathElement(shape, symbolic);
    return document + "</svg>\n";
}

QByteArray PanelIconSvg::blankDocument() { return svgOpening(1, 16) + "</svg>\n"; }

} // namespace platform
