#pragma once
// The length scale bar drawn over a grid's picture: a bar of a physical length with a
// tick at each end and a label such as "25 nm". Position is kept as fractions of the
// picture size so it stays in place when the picture is scaled.
#include "platform/canvas.h"
#include <QString>
#include <cstdint>
#include <memory>

class TWerte;

class Tbar {
public:
    bool Visible = true;
    double Length = 0;        // in the owner's x unit
    double PosX = 0;          // bar centre, fraction of the picture width
    double PosY = 0;          // fraction of the picture height
    int32_t Thickness = 0;    // pixels
    TFont Font;               // label font; its colour is also the bar colour
    QString Label;
    int32_t Width = 0;        // copies of the owner's size, extent and units
    int32_t Height = 0;
    double XSize = 0;
    double YSize = 0;
    QString XUnit;
    QString YUnit;
    TWerte* Owner = nullptr;  // not owned

    explicit Tbar(TWerte* owner);

    // A quarter of the extent rounded to tenths, for extents of any size.
    static double QuarterLength(double xSize);

    // Refreshes the copies, applies the defaults once and rebuilds Label.
    void Update();
    // Update, then re-render the owner (also when it is locked).
    void Changed();
    void Draw(const TRect& rect, TCanvas& canvas);

    void SetLength(double v);
    void SetPosX(double v);
    void SetPosY(double v);
    void SetThickness(int32_t n);
    void SetVisible(bool flag);
    void NudgeRight();
    void NudgeLeft();
    void NudgeDown();
    void NudgeUp();

    std::unique_ptr<Tbar> Clone(TWerte* newOwner) const;
};
