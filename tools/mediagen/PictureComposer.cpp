/*
 * Builds white-background images out of SVG symbol files kept in one folder. compose checks a
 * "WxH" size, with each side from 16 to 2000, and then takes one of two paths. A lone entry with
 * no '@' goes to single, which centres one symbol. Otherwise each "symbol@x,y,size" layer is drawn
 * in list order, so later layers cover earlier ones. Both paths find files through symbolPath, so
 * one missing symbol throws and no picture is produced.
 */
#include "PictureComposer.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace mediagen {

PictureComposer::PictureComposer(QString symbolFolder)
    : m_symbolFolder(std::move(symbolFolder))
{
}

QString PictureComposer::symbolPath(const QString& symbol) const
{
    const QString path = m_symbolFolder + "/" + symbol + ".svg";
    // The file is checked here so that a missing symbol stops the picture with the symbol's name
    // in the message.
    if (!QFile::exists(path))
        throw std::runtime_error(("no such symbol: " + symbol).toStdString());
    return path;
}

QImage PictureComposer::compose(const QString& size, const QString& layers) const
{
    // "320x240" splits into ["320","240"], while "320" gives one part; value(1) then returns an
    // empty string whose toInt fails, so the check below rejects it.
    const QStringList wh = size.split('x');
    bool okW = false;
    bool okH = false;
    const int width = wh.value(0).toInt(&okW);
    const int height = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || width < 16 || height < 16 || width > 2000 || height > 2000)
        throw std::runtime_error(("bad picture size: " + size).toStdString());

    // Empty parts are skipped, so a trailing ';' adds no layer; an empty layer list yields a plain
    // white image from the loop path.
    const QStringList parts = layers.split(';', Qt::SkipEmptyParts);
    if (parts.size() == 1 && !parts.first().contains('@'))
        return single(parts.first().trimmed(), width, height);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QString& part : parts) {
        const QStringList symbolAndPlace = part.trimmed().split('@');
        const QStringList place = symbolAndPlace.value(1).split(',');
        if (symbolAndPlace.size() != 2 || place.size() != 3)
            throw std::runtime_error(("bad layer: " + part).toStdString());
        // Position and size are percentages, and size is taken of the height so symbols stay
        // square; 400x200 with "sun@50,50,40" gives centre (200,100), side 80 and rect
        // (160,60,80,80). A non-numeric field reads as 0 without an error.
        const double cx = place[0].toDouble() / 100.0 * width;
        const double cy = place[1].toDouble() / 100.0 * height;
        const double side = place[2].toDouble() / 100.0 * height;
        QSvgRenderer renderer(symbolPath(symbolAndPlace[0].trimmed()));
        renderer.render(&painter, QRectF(cx - side / 2, cy - side / 2, side, side));
    }
    return image;
}

QImage PictureComposer::single(const QString& symbol, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For 96x96 the side is 84.48, leaving 5.76 pixels of white on each edge.
    const double side = 0.88 * std::min(width, height);
    QSvgRenderer renderer(symbolPath(symbol));
    renderer.render(&painter, QRectF((width - side) / 2, (height - side) / 2, side, side));
    return image;
}

} // namespace mediagen
