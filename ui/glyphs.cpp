/*
 * Draws the crosshair button pictures and the program icon with QPainter onto images that start
 * fully transparent. Each drawing function gets its canvas from Blank, paints, ends the painter
 * and returns the image. The three button glyphs then pass through WithTransparentKey, which
 * clears every pixel that matches the bottom-left pixel. Each glyph keeps its shapes clear of that
 * corner, so the key is the untouched transparent fill. The icon skips the keying step.
 */
#include "glyphs.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace dewvane {

namespace {

QImage Blank(int width, int height)
{
    // Premultiplied ARGB lets antialiased, translucent painting blend directly, and the fill is
    // needed because a new QImage's pixels are not initialised.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Makes every pixel of the bottom-left pixel's colour transparent.
QImage WithTransparentKey(QImage image)
{
    // The match is exact on the whole QRgb, so antialiased edge pixels that differ even slightly
    // from the key are kept. If a drawing ever covered this corner, its colour would be erased
    // everywhere it appears.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == key) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

} // namespace

QImage ArrowGlyph(ArrowDirection direction)
{
    QImage image = Blank(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient's centre sits up and left of the disc's centre (11, 11), so the lighter shade
    // falls toward the upper-left.
    QRadialGradient face(QPointF(8, 7), 14);
    face.setColorAt(0, QColor(168, 168, 168));
    face.setColorAt(1, QColor(96, 96, 96));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(face);
    // A 1-px pen on half-pixel edges runs from 1.5 to 20.5, so its stroke fills pixel rows and
    // columns 1 to 20 and leaves the outer ring, including the key corner, blank.
    p.drawEllipse(QRectF(1.5, 1.5, 19, 19));

    // The arrow pointing up; turned for the other directions.
    QPolygonF arrow;
    // The arrow is built around the origin: its tip is at y = -7 and its tail at 6.5, so once
    // moved to the centre it spans y 4 to 17.5 inside the disc.
    arrow << QPointF(0, -7) << QPointF(6, 0) << QPointF(2.2, 0) << QPointF(2.2, 6.5)
          << QPointF(-2.2, 6.5) << QPointF(-2.2, 0) << QPointF(-6, 0);
    // The translate comes first so the rotation turns about the button's centre. With y pointing
    // down, rotate(90) is clockwise and carries the tip (0, -7) to (7, 0), which points right.
    p.translate(11, 11);
    switch (direction) {
    case ArrowDirection::Up: break;
    case ArrowDirection::Right: p.rotate(90); break;
    case ArrowDirection::Down: p.rotate(180); break;
    case ArrowDirection::Left: p.rotate(270); break;
    }
    p.setPen(QPen(QColor(72, 72, 72), 0.8));
    p.setBrush(QColor(224, 224, 224));
    p.drawPolygon(arrow);
    // The painter must end before the pixels are read and keyed.
    p.end();
    return WithTransparentKey(image);
}

QImage CentreGlyph()
{
    // The box runs from y 2.5 to 22.5 in a 25-px-high image, so the bottom-left pixel (0, 24)
    // stays blank.
    QImage image = Blank(22, 25);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF box(2.5, 2.5, 17, 20);
    QLinearGradient glass(box.topLeft(), box.bottomRight());
    glass.setColorAt(0, QColor(230, 244, 255, 200));
    glass.setColorAt(0.5, QColor(150, 200, 240, 110));
    glass.setColorAt(1, QColor(90, 150, 210, 150));
    p.setPen(QPen(QColor(60, 100, 150), 1));
    p.setBrush(glass);
    p.drawRoundedRect(box, 3, 3);

    // A highlight along the upper-left edge, as light catches the glass.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    p.drawLine(QPointF(5, 6), QPointF(5, 15));
    p.drawLine(QPointF(5, 5), QPointF(12, 5));
    // Cross hairs in the middle of the box: the centring mark.
    p.setPen(QPen(QColor(40, 70, 120), 1));
    // The cross sits at the box's centre: 2.5 + 17/2 = 11 across and 2.5 + 20/2 = 12.5 down.
    p.drawLine(QPointF(11, 8), QPointF(11, 17));
    p.drawLine(QPointF(6.5, 12.5), QPointF(15.5, 12.5));
    p.end();
    return WithTransparentKey(image);
}

QImage ZoomGlyph(bool plus)
{
    QImage image = Blank(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient gold(QPointF(11, 9), 20);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.6, QColor(230, 180, 40));
    gold.setColorAt(1, QColor(170, 120, 10));
    p.setPen(QPen(QColor(130, 90, 0), 1));
    p.setBrush(gold);
    p.drawEllipse(QRectF(1.5, 1.5, 27, 27));

    // Handle of the magnifier.
    p.setPen(QPen(QColor(60, 40, 20), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn before the lens. Its inner end, about 7.07 px from the lens centre, sits
    // just beyond the 6.5 radius, so the lens ring drawn next overlaps its rounded cap.
    p.drawLine(QPointF(17.5, 17.5), QPointF(23, 23));
    // Lens.
    p.setPen(QPen(QColor(50, 50, 60), 1.8));
    p.setBrush(QColor(235, 245, 255));
    p.drawEllipse(QPointF(12.5, 12.5), 6.5, 6.5);
    // The sign in the lens.
    p.setPen(QPen(QColor(20, 20, 20), 1.6));
    p.drawLine(QPointF(9.5, 12.5), QPointF(15.5, 12.5));
    if (plus) p.drawLine(QPointF(12.5, 9.5), QPointF(12.5, 15.5));
    p.end();
    return WithTransparentKey(image);
}

QImage AppIconImage(int size)
{
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon is designed on a 256 x 256 grid and scaled to the requested size; for example, size
    // 64 gives a factor of 0.25.
    p.scale(size / 256.0, size / 256.0);

    p.setPen(QPen(QColor(0x2f, 0x5d, 0x8a), 8));
    p.setBrush(QColor(0xf4, 0xf8, 0xfb));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);

    // The chart's frame: baseline and right edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x20, 0x30, 0x40), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF{QPointF(36, 216), QPointF(220, 216), QPointF(220, 40)});

    // The saturation curve: rising ninefold in height over the width, as saturation humidity
    // grows with temperature.
    QPolygonF curve;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        // x runs from 36 to 220 along the frame. For y: t = 0 gives 216 (the baseline), t = 0.5
        // gives (3 - 1)/8 = 0.25 and so 174, and t = 1 gives 48.
        curve << QPointF(36 + 184 * t, 216 - 168 * (std::pow(9.0, t) - 1) / 8);
    }
    p.setPen(QPen(QColor(0xdd, 0x22, 0x22), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(curve);

    // The water drop.
    QPainterPath drop;
    // The drop is symmetric about x = 86. It runs from the tip down the left side to (52, 126),
    // then along the lower half of a circle centred at (86, 126) with radius 34 (from 180° through
    // 180°), to (120, 126), and back up to the tip.
    drop.moveTo(86, 60);
    drop.cubicTo(86, 60, 52, 104, 52, 126);
    drop.arcTo(QRectF(52, 92, 68, 68), 180, 180);
    drop.cubicTo(120, 104, 86, 60, 86, 60);
    p.setPen(QPen(QColor(0x13, 0x4a, 0x80), 5));
    p.setBrush(QColor(0x2f, 0x7f, 0xd0));
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(74, 124), 7, 12);

    // The state point.
    p.setPen(QPen(QColor(0x10, 0x30, 0xe0), 7));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(168, 150), 12, 12);
    p.end();
    // No keying step here: the blank corners simply stay transparent from Blank.
    return image;
}

} // namespace dewvane
