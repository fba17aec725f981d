#pragma once
// Pictures drawn from their SVG sources into images: the one place the program
// turns an SVG into pixels, for windows and printouts alike.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

namespace SvgPicture {

// The picture's own size, as its source gives it; empty when it cannot be read.
QSize defaultSize(const QString& resource);

// The whole picture drawn on a canvas of `size`: the canvas is filled with
// `ground` first (transparent by default; a picture that may become a JPEG
// file is drawn on white, as JPEG has no transparency).
QImage image(const QString& resource, const QSize& size, QPainter::RenderHints hints = QPainter::Antialiasing,
             QImage::Format format = QImage::Format_ARGB32_Premultiplied, const QColor& ground = Qt::transparent);

} // namespace SvgPicture
