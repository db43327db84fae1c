#pragma once
// The value grid behind every data window: a Width x Height block of doubles with its
// physical extent, units, display range, rotation, colour table, scale bar and the
// bitmap it renders itself into.
#include "core/palettecurve.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Tbar;
class TBitmap;
struct tstpdouble;

// The 256 colours of a palette curve (BuildColourTable's rules; the palette editor
// shows colours of curves that are not yet any grid's palette). ERangeError as there.
std::array<TColor, 256> CurveColours(const Tccurve& curve);

class TWerte {
public:
    std::vector<double> Data;          // row-major: element row * Width + col
    bool AutoRange = false;            // SetValue widens the range, Draw recomputes it
    int32_t Width = 0;
    int32_t Height = 0;
    double XSize = 0;
    double YSize = 0;
    double XOffset = 0;
    double YOffset = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;
    double Min = 0;                    // maps to colour 0
    double Max = 0;                    // maps to colour 255
    double Angle = 0;                  // display rotation, degrees
    std::array<TColor, 256> Colours{};
    Tccurve Palette;
    int32_t Kind = 0;                  // 0 plain, 1 FLIM
    std::unique_ptr<Tbar> ScaleBar;
    std::unique_ptr<TBitmap> Bitmap;   // the last rendering; may be handed to another grid
    bool UpdateLock = false;

    TWerte();
    virtual ~TWerte();
    TWerte(const TWerte&) = delete;
    TWerte& operator=(const TWerte&) = delete;

    // Keeps the overlapping top-left values, zeroes the rest, resizes Bitmap and
    // re-renders through the scale bar (also when locked).
    virtual void SetSize(int32_t newWidth, int32_t newHeight);
    // Range of the non-zero values, starting from the value at (0, 0).
    virtual void RecalcRange();
    // An independent plain grid with the same values, extent, units, range, angle,
    // palette and scale bar.
    virtual std::unique_ptr<TWerte> Clone() const;
    // Renders the grid into rect of any canvas, then the scale bar.
    virtual void Draw(const TRect& rect, TCanvas& canvas);
    // The WSxM image record of the grid (a FLIM grid's with its second channel) and
    // its file: defined with the WSxM codec, which builds on the data model.
    void SaveWSxM(const QString& fileName);
    void FillStp(tstpdouble& rec) const;

    void GetSize(int32_t& width, int32_t& height) const { width = Width; height = Height; }
    void SetMin(double v);
    void SetMax(double v);
    void SetAngle(double degrees);
    void SetAutoRange(bool flag);
    // Outside the grid: ignored / 0. Never re-renders.
    void SetValue(int32_t col, int32_t row, double v);
    double GetValue(int32_t col, int32_t row) const;
    double ColToX(double i) const { return i / Width * XSize + XOffset; }
    double RowToY(double j) const { return j / Height * YSize + YOffset; }

    // Draw into the owned bitmap, whole bitmap, even when locked.
    void UpdateBitmap();
    // Mean +- 2 sample standard deviations over all values; needs two values.
    void RangeFromStatistics();
    void SetPalette(const Tccurve& curve);
    void SetDefaultPalette();
    // ERangeError when a channel has no point or an end intensity is outside 0..255.
    void BuildColourTable();
    void BeginUpdate() { UpdateLock = true; }
    void EndUpdate();

protected:
    // The locked copy's size, extents, offsets and units become this grid's; the
    // subclasses' clones start with it.
    void CopyShapeTo(TWerte& copy) const;
    bool Inside(int32_t col, int32_t row) const
    {
        return col >= 0 && row >= 0 && col < Width && row < Height;
    }
    // ERangeError unless block holds exactly Width x Height values (the fields are
    // public, so bulk readers check before indexing).
    void CheckBlock(const std::vector<double>& block) const;
    // A block of newWidth x newHeight holding the overlapping top-left part of
    // block (of the current size); the rest is 0. Checks the size product.
    std::vector<double> ResizedBlock(const std::vector<double>& block, int32_t newWidth,
                                     int32_t newHeight) const;
    // Fills the record's value matrix [column][row] with ten extra zero columns and rows.
    void FillMatrix(std::vector<std::vector<double>>& m, const std::vector<double>& block) const;
    // Where Draw writes its pixel rows: nullptr when canvas is the owned bitmap's and
    // rect covers it exactly at grid size (rows then go straight into the bitmap),
    // else a fresh grid-size bitmap with black transparent, for FinishDraw.
    std::unique_ptr<TBitmap> TemporaryPicture(const TRect& rect, const TCanvas& canvas) const;
    // Black background of the owned bitmap's size, then the picture with black
    // transparent, then the scale bar. picture is null when rows went straight into
    // the owned bitmap.
    void FinishDraw(const TRect& rect, TCanvas& canvas, const TBitmap* picture);
};
