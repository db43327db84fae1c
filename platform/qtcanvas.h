#pragma once
// TCanvas painting into a QImage through a QPainter. XOR pen mode uses
// RasterOp_SourceXorDestination. A painter is kept open between calls for speed;
// Flush() closes it so the image can be read or copied.
#include "platform/canvas.h"
#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

class QPainter;

class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QImage* target = nullptr);
    ~TQtCanvas() override;
    void SetTarget(QImage* target);
    QImage* Target() const { return target_; }
    void Flush();

    void LineTo(int x, int y) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetPixel(int x, int y, TColor c) override;
    TColor GetPixel(int x, int y) const override;
    void Arc(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void Chord(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void RadialPie(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void Draw(int x, int y, const TGraphic& g) override;
    void StretchDraw(const TRect& r, const TGraphic& g) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Polygon(const TPoint* points, int count, bool winding = false) override;
    using TCanvas::Polygon;
    void Polyline(const TPoint* points, int count) override;
    using TCanvas::Polyline;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    using TCanvas::Rectangle;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) const override;
    int TextHeight(const QString& text) const override;

private:
    QPainter& painter();     // opens the painter on demand and applies pen/brush/font
    bool drawable() const { return target_ && !target_->isNull(); }
    void applyPen(QPainter& p, bool withBrush);
    QImage* target_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    std::vector<QPoint> polyline_;   // kept between calls: no allocation per polyline
};
