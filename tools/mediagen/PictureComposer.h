#pragma once

#include <QImage>
#include <QString>

namespace mediagen {

// Draws lesson pictures from symbols of the emoji set: one line of the picture list,
// "name | WxH | symbol@x,y,size ; ...", gives one picture.
class PictureComposer {
public:
    explicit PictureComposer(QString symbolFolder);

    // Throws std::runtime_error with the reason when the line is malformed or a symbol is missing.
    QImage compose(const QString& size, const QString& layers) const;

    // One symbol drawn alone on white, as large as fits with a small margin.
    QImage single(const QString& symbol, int width, int height) const;

private:
    QString symbolPath(const QString& symbol) const;

    QString m_symbolFolder;
};

} // namespace mediagen
