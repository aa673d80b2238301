// The chart as SVG text written by hand rather than through QSvgGenerator, so that each layer
// of the picture is one group with an id and a class a style sheet can target:
// <g id="rh-lines" class="rh-lines">, <g id="points" class="points">, <g id="zone-A1" ...>.
// Labels inside a group sit in groups of class "labels".
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QXmlStreamWriter>

#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "chart_scene.h"

namespace dewvane {

// Writes each drawing call as an SVG element on `out`, inside an element the caller opened.
// Lines drawn one after the other with the same pen become one path.
class SvgCanvas : public Canvas {
public:
    explicit SvgCanvas(QXmlStreamWriter& out, const QFont& font);
    ~SvgCanvas() override; // closes what is still open

    void Clear(int width, int height) override;
    void SetPenColor(Rgb color) override;
    void SetPenWidth(int width) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillRects(std::span<const CanvasRect> rects, Rgb color) override;
    void FillDots(std::span<const CanvasPoint> centres, int size, Rgb color) override;
    void FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha) override;
    void BeginGroup(const std::string& id) override;
    void EndGroup() override;

    // The id an SVG element may carry for a group name: letters, digits, '-' and '_' kept,
    // anything else '-', a leading digit or '-' after "g-".
    static QString IdOf(const std::string& name);

private:
    void FlushPath();
    void EndLabels();
    void Stroke();

    QXmlStreamWriter& out_;
    QFont font_;
    int ascent_ = 0;
    Rgb pen_ = kBlack;
    int penWidth_ = 1;
    CanvasPoint current_;
    QString path_;         // the path being drawn; empty: none
    bool inLabels_ = false; // a "labels" group is open
    bool clipped_ = false;  // the chart's clipping group is open
    int depth_ = 0;         // groups open
    std::map<QString, int> used_; // ids given so far, and how often
};

// The SVG document of the scene as it is (framed and with or without the state already): the
// chart of kImageWidth × kImageHeight units, below a title band when `title` is not empty. The
// document's width and height are the given SVG lengths ("577", "120mm"); empty: the units.
QByteArray SceneSvgDocument(ChartScene scene, const QString& title, const QString& width = {},
                            const QString& height = {});

} // namespace dewvane
