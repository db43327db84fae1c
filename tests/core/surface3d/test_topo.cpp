// The 3D surface heights: list numbers, the strip geometry of the surface, walls, base
// plate and axes, the z scale rules, cloning, and compiling the lists in a context.
#include "app/mainwin.h"
#include "core/topo.h"
#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid of w x h with value c + 10 r and the range of its values.
std::unique_ptr<Ttopo> Grid(int w, int h)
{
    auto t = std::make_unique<Ttopo>();
    t->BeginUpdate();
    t->SetSize(w, h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) t->SetValue(c, r, c + 10.0 * r);
    t->Min = 0;
    t->Max = (w - 1) + 10.0 * (h - 1);
    return t;
}

struct P { float x, y, z; };
P At(const TStrip& s, size_t i) { return {s.Points[3 * i], s.Points[3 * i + 1], s.Points[3 * i + 2]}; }

} // namespace

TEST(Topo, EachSurfaceTakesTwoNumbersOfItsOwn)
{
    // The main window writes its settings file: keep it out of the user's folders.
    QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    TForm1 form;
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(form.NextListId, 1);
    Ttopo a, b;
    EXPECT_EQ(a.ListId1, 1);
    EXPECT_EQ(a.ListId2, 2);
    EXPECT_EQ(b.ListId1, 3);
    EXPECT_EQ(b.ListId2, 4);
    EXPECT_EQ(form.NextListId, 5);
    EXPECT_EQ(a.ZScale, 1.0);
}

TEST(Topo, TwoByTwoGivesOneStripOfFourPointsAndFourPointWalls)
{
    auto t = Grid(2, 2);   // values 0 1 / 10 11, range 0 .. 11
    TStrip s;
    t->SurfaceStrip(1, s);
    ASSERT_EQ(s.Count(), 4u);
    const P expect[4] = {{-0.5f, -0.5f, 0}, {0, -0.5f, 1 / 11.f}, {-0.5f, 0, 10 / 11.f}, {0, 0, 1}};
    const float tex[8] = {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(At(s, i).x, expect[i].x) << i;
        EXPECT_FLOAT_EQ(At(s, i).y, expect[i].y) << i;
        EXPECT_FLOAT_EQ(At(s, i).z, expect[i].z) << i;
    }
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(s.TexCoords[size_t(i)], tex[i]);
    // Column 0 and columns past the grid give no strip.
    t->SurfaceStrip(0, s);
    EXPECT_EQ(s.Count(), 0u);
    t->SurfaceStrip(2, s);
    EXPECT_EQ(s.Count(), 0u);

    const auto walls = t->WallStrips();
    ASSERT_EQ(walls.size(), 5u);
    for (int w = 0; w < 4; ++w) {
        ASSERT_EQ(walls[size_t(w)].Count(), 4u) << w;
        EXPECT_TRUE(walls[size_t(w)].TexCoords.empty());
        // Surface point, then its foot on the base plane.
        EXPECT_FLOAT_EQ(At(walls[size_t(w)], 1).z, -0.01f);
        EXPECT_FLOAT_EQ(At(walls[size_t(w)], 0).x, At(walls[size_t(w)], 1).x);
    }
    // Back wall runs along the last row: its first point is (0, 1) at height 10/11.
    EXPECT_FLOAT_EQ(At(walls[1], 0).y, 0);
    EXPECT_FLOAT_EQ(At(walls[1], 0).z, 10 / 11.f);
    // Right wall along the last column: (1, 0) then (1, 1).
    EXPECT_FLOAT_EQ(At(walls[3], 0).x, 0);
    EXPECT_FLOAT_EQ(At(walls[3], 2).z, 1);
}

TEST(Topo, HundredByFiftySpansTheLongerSideAndThePlateReachesOneStepFurther)
{
    auto t = Grid(100, 50);
    TStrip first, last;
    t->SurfaceStrip(1, first);
    t->SurfaceStrip(99, last);
    ASSERT_EQ(first.Count(), 50u * 2);   // one pair of points per row
    EXPECT_FLOAT_EQ(At(first, 0).x, -0.5f);
    EXPECT_FLOAT_EQ(At(first, 0).y, -0.5f);
    EXPECT_FLOAT_EQ(At(last, 1).x, 0.49f);
    EXPECT_FLOAT_EQ(At(last, last.Count() - 1).y, -0.01f);
    EXPECT_FLOAT_EQ(At(last, last.Count() - 1).z, 1);
    EXPECT_FLOAT_EQ(last.TexCoords[last.TexCoords.size() - 1], 0.49f);

    const TStrip plate = t->WallStrips()[4];
    ASSERT_EQ(plate.Count(), 4u);
    const P corners[4] = {{-0.5f, -0.5f, -0.01f}, {0.5f, -0.5f, -0.01f}, {-0.5f, 0, -0.01f}, {0.5f, 0, -0.01f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(At(plate, i).x, corners[i].x);
        EXPECT_FLOAT_EQ(At(plate, i).y, corners[i].y);
        EXPECT_FLOAT_EQ(At(plate, i).z, corners[i].z);
    }
    const TStrip axes = t->AxisLines();
    ASSERT_EQ(axes.Count(), 6u);
    EXPECT_FLOAT_EQ(At(axes, 1).z, 1);     // z axis up to 1 / ZScale
    EXPECT_FLOAT_EQ(At(axes, 3).x, 0.5f);  // x axis to the plate's far side
    EXPECT_FLOAT_EQ(At(axes, 4).y, 0);     // y axis from the far side
}

TEST(Topo, ZScaleDividesHeightsAndZeroTakesATenthOfTheRange)
{
    auto t = Grid(2, 2);
    t->UpdateLock = false;
    TStrip s;
    t->SetZScale(2);   // no view: the lists wait, the scale is kept
    EXPECT_TRUE(t->ListsPending);
    t->SurfaceStrip(1, s);
    EXPECT_FLOAT_EQ(At(s, 3).z, 0.5f);
    EXPECT_FLOAT_EQ(At(t->AxisLines(), 1).z, 0.5f);

    t->SetZScale(0);   // built at once: 11 / 10
    EXPECT_DOUBLE_EQ(t->ZScale, 1.1);
    t->SurfaceStrip(1, s);
    EXPECT_FLOAT_EQ(At(s, 3).z, float(1 / 1.1));

    // A flat grid lies on z = 0 with a usable divisor instead of dividing by zero.
    auto flat = Grid(3, 3);
    flat->Min = flat->Max = 4;
    flat->ZScale = 0;
    flat->ResolveZScale();
    EXPECT_EQ(flat->ZScale, 1.0);
    flat->SurfaceStrip(2, s);
    for (size_t i = 0; i < s.Count(); ++i) EXPECT_EQ(At(s, i).z, 0.0f);
    EXPECT_FLOAT_EQ(At(flat->AxisLines(), 1).z, 1);
}

TEST(Topo, CloneCopiesDataAndScaleWithNewNumbers)
{
    auto t = Grid(4, 3);
    t->XSize = 2.5;
    t->YUnit = QStringLiteral("nm");
    t->ZScale = 0.25;
    t->EndUpdate();
    auto c = t->CloneTopo();
    EXPECT_NE(c->ListId1, t->ListId1);
    EXPECT_NE(c->ListId2, t->ListId2);
    EXPECT_NE(c->ListId1, t->ListId2);
    EXPECT_EQ(c->Data, t->Data);
    EXPECT_EQ(c->Width, 4);
    EXPECT_EQ(c->Height, 3);
    EXPECT_EQ(c->XSize, 2.5);
    EXPECT_EQ(c->YUnit, "nm");
    EXPECT_EQ(c->ZScale, 0.25);
    EXPECT_EQ(c->Max, t->Max);
    EXPECT_FALSE(c->UpdateLock);
    EXPECT_NE(dynamic_cast<Ttopo*>(t->Clone().get()), nullptr);
}

TEST(Topo, ListsCompileInTheViewsContext)
{
    QSurfaceFormat fmt;
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    QOpenGLContext ctx;
    ctx.setFormat(fmt);
    ASSERT_TRUE(ctx.create());
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    auto t = Grid(30, 20);
    int calls = 0;
    t->MakeCurrent = [&] {
        ++calls;
        return ctx.makeCurrent(&surface);
    };
    t->EndUpdate();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->ListsPending);
    EXPECT_TRUE(glIsList(GLuint(t->ListId1)));
    EXPECT_TRUE(glIsList(GLuint(t->ListId2)));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A view without a context yet: the build waits for its first paint.
    t->MakeCurrent = [] { return false; };
    t->SetZScale(3);
    EXPECT_TRUE(t->ListsPending);
    ctx.doneCurrent();
}
