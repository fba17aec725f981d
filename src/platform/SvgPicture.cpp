/*
 * Loads the SVG through a new renderer on each call, either to read its size or to paint it scaled
 * into the whole canvas over a pre-filled background.
 */
#include "platform/SvgPicture.h"

#include <QSvgRenderer>

namespace SvgPicture {

QSize defaultSize(const QString& resource)
{
    return QSvgRenderer(resource).defaultSize();
}

QImage image(const QString& resource, const QSize& size, QPainter::RenderHints hints, QImage::Format format,
             const QColor& ground)
{
    QSvgRenderer renderer(resource);
    QImage canvas(size, format);
    canvas.fill(ground);
    QPainter painter(&canvas);
    painter.setRenderHints(hints);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(canvas.size())));
    painter.end();
    return canvas;
}

} // namespace SvgPicture
