// Compiling the 3D surface lists and building the texture of a 1024 x 1024 grid, each
// next to its baseline: for the lists, compiling the same number of prepared points
// (and, for the strip geometry alone, writing the same floats straight from the
// values); for the texture, rendering the grid's bitmap alone.
#include "core/tex.h"
#include "core/topo.h"
#include "platform/bitmap.h"
#include <GL/gl.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <benchmark/benchmark.h>
#include "bench/ratio_reporter.h"
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Measures four pieces of 3D surface work on random square grids of this side length, with a
// baseline for each kind. The list benchmarks need the OpenGL context that main creates and passes
// through two global pointers; the strip and texture ones do not check for it. Grids and prepared
// strips are built before the timed loops. main runs everything through one reporter and then
// pairs each benchmark with its baseline by name.
constexpr int kN = 1024;

// The fixed seed gives every call the same values, so a benchmark and its baseline work on equal
// data. Min and Max are set by hand to the bounds of the distribution, and the lock taken by
// BeginUpdate is released through the field once the data is complete.
template <class T>
std::unique_ptr<T> MakeGrid(int n)
{
    auto g = std::make_unique<T>();
    g->BeginUpdate();
    g->SetSize(n, n);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (double& x : g->Data) x = d(rng);
    g->Min = -1;
    g->Max = 1;
    g->UpdateLock = false;
    return g;
}

// Both stay null when no context could be created. They point to locals of main, which outlive the
// runs.
QOpenGLContext* gContext = nullptr;
QOffscreenSurface* gSurface = nullptr;

void BM_CompileLists(benchmark::State& state)
{
    // GL calls need a current context; without one the benchmark is reported as skipped before a
    // grid is built.
    if (!gContext || !gContext->makeCurrent(gSurface)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto t = MakeGrid<Ttopo>(kN);
    for (auto _ : state) {
        t->CompileLists();
        // Waits until GL has carried out the commands, so their cost falls inside this iteration.
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN * kN);
}

void BM_SurfaceStrips(benchmark::State& state)
{
    auto t = MakeGrid<Ttopo>(kN);
    // Shared by all 1023 strips of a pass, so constructing it is not timed.
    TStrip s;
    for (auto _ : state) {
        for (int c = 1; c < kN; ++c) {
            t->SurfaceStrip(c, s);
            benchmark::DoNotOptimize(s.Points.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN * kN);
}

// The least a list build costs: the same points, prepared beforehand, handed to GL.
void BM_ListBaseline(benchmark::State& state)
{
    if (!gContext || !gContext->makeCurrent(gSurface)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto t = MakeGrid<Ttopo>(kN);
    // Indexed by column like the loops, from 1 to 1023; element 0 stays empty.
    std::vector<TStrip> strips(static_cast<size_t>(kN));
    for (int c = 1; c < kN; ++c) t->SurfaceStrip(c, strips[size_t(c)]);
    // Each iteration compiles into the same list, which replaces the earlier contents instead of
    // piling up lists.
    const GLuint list = GLuint(t->ListId1);
    for (auto _ : state) {
        glNewList(list, GL_COMPILE);
        for (int c = 1; c < kN; ++c) {
            const TStrip& s = strips[size_t(c)];
            glBegin(GL_QUAD_STRIP);
            const float* p = s.Points.data();
            const float* q = s.TexCoords.data();
            // A vertex takes three floats from Points and two from TexCoords. The texture
            // coordinate has to be set first, because glVertex picks up the one current at that
            // moment.
            for (size_t i = 0; i < s.Count(); ++i, p += 3, q += 2) {
                glTexCoord2fv(q);
                glVertex3fv(p);
            }
            glEnd();
        }
        glEndList();
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN * kN);
}

// Writing the strips' floats straight from the values, no GL.
void BM_StripBaseline(benchmark::State& state)
{
    auto t = MakeGrid<Ttopo>(kN);
    // Room for one strip: 1024 rows, two columns, and five floats per vertex (three for position,
    // two for texture), 10240 in all. Every strip overwrites it.
    std::vector<float> out(size_t(kN) * 2 * 5);
    for (auto _ : state) {
        for (int c = 1; c < kN; ++c) {
            float* p = out.data();
            for (int r = 0; r < kN; ++r)
                for (int k = 0; k < 2; ++k) {
                    // Takes the two neighbouring columns c - 1 and c of row r: for c = 1 and r = 2
                    // these are elements 2048 and 2049.
                    const double v = t->Data[size_t(r) * kN + size_t(c - 1 + k)];
                    for (int f = 0; f < 5; ++f) *p++ = float(v);
                }
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN * kN);
}

void BM_BuildTexture(benchmark::State& state)
{
    auto t = MakeGrid<Ttex>(kN);
    for (auto _ : state) {
        t->BuildTexture();
        benchmark::DoNotOptimize(t->Texture.data());
    }
}

void BM_TextureBaseline(benchmark::State& state)
{
    auto t = MakeGrid<Ttex>(kN);
    for (auto _ : state) {
        t->UpdateBitmap();
        benchmark::DoNotOptimize(t->Bitmap->ScanLine(0)[0]);
    }
}

BENCHMARK(BM_CompileLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureBaseline)->Unit(benchmark::kMillisecond);

// Prints nothing when either benchmark has no recorded time, for example after a filter. A run of
// 12 ms against a baseline of 4 ms gives 3.00.
void Ratio(const RatioReporter& r, const char* what, const char* run, const char* base)
{
    const auto a = r.ms.find(run), b = r.ms.find(base);
    if (a == r.ms.end() || b == r.ms.end()) return;
    std::printf("surface3d %s %dx%d: %.2f ms, baseline %.2f ms, ratio %.2f\n", what, kN, kN, a->second,
                b->second, a->second / b->second);
}

}  // namespace

int main(int argc, char** argv)
{
    // Display lists need a real OpenGL context: run under X (xcb) with Mesa.
    QGuiApplication app(argc, argv);
    QSurfaceFormat fmt;
    // glNewList and glBegin do not exist in the core profile.
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    QOpenGLContext ctx;
    ctx.setFormat(fmt);
    QOffscreenSurface surface;
    if (ctx.create()) {
        // Uses the format the context really got, which may differ from the requested one; the
        // surface has to be compatible with it for makeCurrent to work.
        surface.setFormat(ctx.format());
        surface.create();
        gContext = &ctx;
        gSurface = &surface;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Ratio(reporter, "compile lists", "BM_CompileLists", "BM_ListBaseline");
    Ratio(reporter, "surface strips", "BM_SurfaceStrips", "BM_StripBaseline");
    Ratio(reporter, "texture", "BM_BuildTexture", "BM_TextureBaseline");
    benchmark::Shutdown();
    return 0;
}
