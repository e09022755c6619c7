// velmora-icons: rasterises the scalable application icon into the fixed sizes of the hicolor theme, so the
// PNGs are made from the SVG at build time and never drift from it.
// Usage: velmora-icons ICON.svg OUTPUT-DIR SIZE... writes OUTPUT-DIR/NxN/apps/<icon name>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: velmora-icons ICON.svg OUTPUT-DIR SIZE...\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::cerr << "velmora-icons: cannot read " << argv[1] << "\n";
        return 1;
    }
    const QString name = QFileInfo(source).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size <= 0) {
            std::cerr << "velmora-icons: not a size: " << argv[i] << "\n";
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = folder + "/" + name + ".png";
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::cerr << "velmora-icons: cannot write " << file.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
