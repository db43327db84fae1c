/*
 * Turns a value grid into two OpenGL display lists: the textured surface, and the side walls with
 * floor and axis lines. SurfaceStrip, WallStrips and AxisLines only compute coordinates;
 * CompileLists sends them to OpenGL through Emit. EndUpdate and an unlocked SetZScale go through
 * BuildLists, which compiles only if MakeCurrent succeeds and otherwise marks the lists as
 * pending.
 */
#include "core/topo.h"
#include "core/modelhooks.h"
#include <GL/gl.h>
#include <algorithm>

namespace {

// The floor lies just below z = 0, the height of the grid's minimum, so walls keep some height
// even there.
constexpr float kBase = -0.01f;

// Without a main window (benchmarks) numbers still never repeat within a run.
int32_t gSpareListId = 1;

int32_t TakeListId()
{
    if (ModelHooks.TakeListId) return ModelHooks.TakeListId();
    return gSpareListId++;
}

// Immediate-mode points: Mesa compiles these into a list far faster than arrays
// drawn inside glNewList.
void Emit(GLenum mode, const TStrip& strip)
{
    const size_t n = strip.Count();
    if (n == 0) return;
    const float* p = strip.Points.data();
    glBegin(mode);
    if (strip.TexCoords.empty()) {
        for (size_t i = 0; i < n; ++i, p += 3) glVertex3fv(p);
    } else {
        const float* t = strip.TexCoords.data();
        for (size_t i = 0; i < n; ++i, p += 3, t += 2) {
            // OpenGL attaches the current texture coordinate to a vertex when the vertex is
            // issued, so it has to come first.
            glTexCoord2fv(t);
            glVertex3fv(p);
        }
    }
    glEnd();
}

} // namespace

Ttopo::Ttopo()
{
    // Each object, clones included, takes two numbers of its own, so one grid's lists do not
    // replace another's.
    ListId1 = TakeListId();
    ListId2 = TakeListId();
    ZScale = 1.0;
}

void Ttopo::SetZScale(double v)
{
    ZScale = v;
    // Under the lock the value is only stored; EndUpdate builds later.
    if (!UpdateLock) BuildLists();
}

void Ttopo::EndUpdate()
{
    UpdateLock = false;
    BuildLists();
}

void Ttopo::ResolveZScale()
{
    // A scale of 0 asks for an automatic one: a range of 50 gives 5.
    if (ZScale == 0) ZScale = (Max - Min) / 10;
    // A flat grid has no range to take a tenth of; the divisor must stay usable.
    if (ZScale == 0) ZScale = 1.0;
}

// At least 1, so an empty grid does not cause a division by zero.
int32_t Ttopo::Longer() const { return std::max(std::max(Width, Height), 1); }

double Ttopo::HeightFactor() const
{
    const double range = Max - Min;
    // A flat grid lies on z = 0 instead of dividing by a zero range.
    if (range == 0 || ZScale == 0) return 0;
    // The maximum ends up at height 1 / ZScale: range 50 and scale 5 give 0.004 per unit, hence
    // 0.2 at the top.
    return 1.0 / range / ZScale;
}

void Ttopo::SurfaceStrip(int32_t c, TStrip& strip) const
{
    strip.Clear();
    // A strip joins columns c - 1 and c, so c runs from 1 to Width - 1 and two rows are needed;
    // otherwise the strip stays empty.
    if (c < 1 || c >= Width || Height < 2) return;
    const double m = Longer();
    const double k = HeightFactor();
    // Two points per row; the loop below writes through raw pointers and must fill exactly this
    // many.
    const size_t n = size_t(Height) * 2;
    strip.Points.resize(n * 3);
    strip.TexCoords.resize(n * 2);
    float* p = strip.Points.data();
    float* t = strip.TexCoords.data();
    // Both axes are divided by the longer side, which keeps the proportions: in a 200 by 100 grid,
    // column 100 lies at 0.
    const float x0 = float((c - 1) / m - 0.5), x1 = float(c / m - 0.5);
    const float s0 = float((c - 1) / m), s1 = float(c / m);
    auto put = [&](float x, float s, int32_t r, double v) {
        *p++ = x;
        *p++ = float(r / m - 0.5);
        *p++ = float((v - Min) * k);
        *t++ = s;
        *t++ = float(r / m);
    };
    // Data is stored row by row, so adding Width moves one row on in the same column.
    const double* cell = Data.data() + (c - 1);
    for (int32_t r = 0; r < Height; ++r, cell += Width) {
        put(x0, s0, r, cell[0]);
        put(x1, s1, r, cell[1]);
    }
}

std::vector<TStrip> Ttopo::WallStrips() const
{
    // In order: first row, last row, first column, last column, floor. The floor is made even for
    // an empty grid.
    std::vector<TStrip> walls(5);
    const double m = Longer();
    const double k = HeightFactor();
    auto point = [&](TStrip& s, int32_t c, int32_t r) {
        const float x = float(c / m - 0.5), y = float(r / m - 0.5);
        // Each grid point gives a top and a bottom vertex, the pairing a quad strip needs.
        s.Points.insert(s.Points.end(), {x, y, float((GetValue(c, r) - Min) * k), x, y, kBase});
    };
    if (Width > 0 && Height > 0) {
        for (int32_t c = 1; c < Width; ++c) {
            point(walls[0], c - 1, 0);
            point(walls[0], c, 0);
            point(walls[1], c - 1, Height - 1);
            point(walls[1], c, Height - 1);
        }
        for (int32_t r = 1; r < Height; ++r) {
            point(walls[2], 0, r - 1);
            point(walls[2], 0, r);
            point(walls[3], Width - 1, r - 1);
            point(walls[3], Width - 1, r);
        }
    }
    const float far_x = float(Width / m - 0.5), far_y = float(Height / m - 0.5);
    // The corners go in pairs across the floor, not around it; a quad strip would otherwise cross
    // itself.
    walls[4].Points = {-0.5f, -0.5f, kBase, far_x, -0.5f, kBase, -0.5f, far_y, kBase, far_x, far_y, kBase};
    return walls;
}

TStrip Ttopo::AxisLines() const
{
    const double m = Longer();
    const float far_x = float(Width / m - 0.5), far_y = float(Height / m - 0.5);
    // The z axis ends at the height of the grid's maximum: scale 2 gives 0.5.
    const float top = ZScale != 0 ? float(1 / ZScale) : 1.0f;
    TStrip s;
    s.Points = {-0.5f, far_y, kBase, -0.5f, far_y, top,       // z
                -0.5f, -0.5f, kBase, far_x, -0.5f, kBase,     // x
                -0.5f, far_y, kBase, -0.5f, -0.5f, kBase};    // y
    return s;
}

void Ttopo::BuildLists()
{
    ResolveZScale();
    // Lists belong to one context: never compile into whichever happens to be current.
    if (!MakeCurrent || !MakeCurrent()) {
        // The flag stays set until CompileLists has run.
        ListsPending = true;
        return;
    }
    CompileLists();
}

void Ttopo::CompileLists()
{
    ResolveZScale();
    // Compiled only: painting calls the lists right after building them.
    glNewList(GLuint(ListId1), GL_COMPILE);
    // Under the default modulate mode, white leaves the texture's colours unchanged.
    glColor3f(1, 1, 1);
    TStrip strip;
    for (int32_t c = 1; c < Width; ++c) {
        SurfaceStrip(c, strip);
        Emit(GL_QUAD_STRIP, strip);
    }
    glEndList();

    glNewList(GLuint(ListId2), GL_COMPILE);
    glColor3f(0, 0, 0);
    glColor3f(0.5f, 0.5f, 0.5f);
    for (const TStrip& wall : WallStrips()) Emit(GL_QUAD_STRIP, wall);
    glColor3f(0, 0, 0);
    Emit(GL_LINES, AxisLines());
    glEndList();
    ListsPending = false;
}

std::unique_ptr<Ttopo> Ttopo::CloneTopo() const
{
    auto copy = std::make_unique<Ttopo>();
    // The lock keeps SetZScale from building lists before the data is copied.
    copy->BeginUpdate();
    CopyShapeTo(*copy);
    copy->SetMax(Max);
    copy->SetMin(Min);
    copy->SetZScale(ZScale);
    copy->Data = Data;
    copy->EndUpdate();
    return copy;
}

std::unique_ptr<TWerte> Ttopo::Clone() const { return CloneTopo(); }
