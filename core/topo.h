#pragma once
// The heights of a 3D view and the two OpenGL display lists compiled from them: the
// surface, and the side walls, base plate and axis lines. Geometry: with M the larger
// of Width and Height, grid point (c, r) lies at x = c / M - 0.5, y = r / M - 0.5,
// z = normalised height / ZScale, texture coordinate (c / M, r / M); the base plane
// lies at z = -0.01.
#include "core/werte.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One strip of the lists as plain arrays: three floats of position per point and,
// for the surface, two floats of texture coordinate per point.
struct TStrip {
    std::vector<float> Points;      // x, y, z per point
    std::vector<float> TexCoords;   // s, t per point; empty for walls
    void Clear() { Points.clear(); TexCoords.clear(); }
    size_t Count() const { return Points.size() / 3; }
};

class Ttopo : public TWerte {
public:
    double ZScale = 1.0;   // divisor of the normalised heights; 0: a tenth of the range
    int32_t ListId1 = 0;   // surface
    int32_t ListId2 = 0;   // walls, base plate, axes

    // Takes two display-list numbers from the main window's counter.
    Ttopo();

    // Makes the owning view's rendering context current; false when it has none yet
    // (the lists are then compiled at the next paint). Without a hook the lists wait
    // for CompileLists.
    std::function<bool()> MakeCurrent;
    // True when a build could not reach a context and waits for the next paint.
    bool ListsPending = true;

    void SetZScale(double v);
    // Clears the lock and builds the lists (no bitmap rendering).
    void EndUpdate();
    // Compiles both lists when a context can be made current; otherwise marks them
    // pending.
    void BuildLists();
    // Compiles into the current context (the paint handler's path); the caller makes
    // the right context current.
    void CompileLists();
    std::unique_ptr<TWerte> Clone() const override;
    std::unique_ptr<Ttopo> CloneTopo() const;

    // The geometry behind the lists, also what tests check. ResolveZScale applies the
    // rule for a ZScale of 0 first.
    void ResolveZScale();
    // Surface strip of column c (1 .. Width - 1): the points (c-1, r), (c, r) for every
    // row r. Emitting each step's four points (c-1, r-1), (c, r-1), (c-1, r), (c, r)
    // would only add a zero-area quad between steps: the same picture from twice the
    // vertices, and compiling them is the slow part of building the lists.
    void SurfaceStrip(int32_t c, TStrip& strip) const;
    // The four walls (front, back, left, right), then the base plate: five strips.
    std::vector<TStrip> WallStrips() const;
    // Axis line pairs: z, x, y axis, two points each.
    TStrip AxisLines() const;

private:
    // Factor from (value - Min) to z: 1 / (Max - Min) / ZScale; 0 for a flat grid.
    double HeightFactor() const;
    int32_t Longer() const;
};
