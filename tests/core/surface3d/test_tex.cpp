// The 3D texture: the grid rendered through its palette and resampled into 512 x 512
// RGB texels, rounding down.
#include "core/tex.h"
#include "platform/bitmap.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<Ttex> Grid(int w, int h)
{
    auto t = std::make_unique<Ttex>();
    t->BeginUpdate();
    t->SetSize(w, h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) t->SetValue(c, r, (c * 7 + r * 13) % 256);
    t->SetMin(0);
    t->SetMax(255);
    return t;
}

QRgb Texel(const Ttex& t, int i, int j)
{
    const uint8_t* p = t.Texture.data() + 3 * (512 * size_t(j) + size_t(i));
    return qRgb(p[0], p[1], p[2]);
}

} // namespace

TEST(Tex, TexelsSampleTheRenderedPictureRoundingDown)
{
    auto t = Grid(100, 100);
    t->EndUpdate();
    ASSERT_EQ(t->Texture.size(), 786432u);
    const QImage& img = t->Bitmap->Image();
    for (int j = 0; j < 512; j += 37)
        for (int i = 0; i < 512; i += 29)
            EXPECT_EQ(Texel(*t, i, j), img.pixel(i * 99 / 512, j * 99 / 512) | 0xFF000000u) << i << "," << j;
    // The last texel samples pixel (98, 98), never the last row or column.
    EXPECT_EQ(Texel(*t, 511, 511), img.pixel(98, 98) | 0xFF000000u);
    EXPECT_NE(img.pixel(98, 98), img.pixel(99, 99));
}

TEST(Tex, OnePixelWideGridsAndEmptyGrids)
{
    auto line = Grid(1, 50);
    line->EndUpdate();
    const QImage& img = line->Bitmap->Image();
    EXPECT_EQ(Texel(*line, 300, 511), img.pixel(0, 48) | 0xFF000000u);
    EXPECT_EQ(Texel(*line, 0, 0), img.pixel(0, 0) | 0xFF000000u);

    auto empty = std::make_unique<Ttex>();
    empty->BuildTexture();
    for (uint8_t b : empty->Texture) ASSERT_EQ(b, 0);
}

TEST(Tex, PaletteAndRangeRecolourTheTexture)
{
    auto t = Grid(8, 8);
    t->EndUpdate();
    const auto before = t->Texture;
    t->SetMax(1000);   // renders the bitmap; the texture follows on the next build
    EXPECT_EQ(t->Texture, before);
    t->BuildTexture();
    EXPECT_NE(t->Texture, before);

    auto c = t->CloneTex();
    EXPECT_EQ(c->Texture, t->Texture);
    EXPECT_EQ(c->Data, t->Data);
    EXPECT_EQ(c->Max, 1000);
    EXPECT_NE(dynamic_cast<Ttex*>(t->Clone().get()), nullptr);
}
