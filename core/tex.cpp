/*
 * Samples the bitmap of a value grid into a fixed-size RGB texture. BuildTexture refreshes the
 * bitmap first, then fills the texture row by row; EndUpdate ends a batch of changes with one such
 * build.
 */
#include "core/tex.h"
#include "platform/bitmap.h"
#include <algorithm>
#include <array>

void Ttex::EndUpdate()
{
    UpdateLock = false;
    BuildTexture();
}

void Ttex::BuildTexture()
{
    UpdateBitmap();
    std::fill(Texture.begin(), Texture.end(), uint8_t(0));
    if (!Bitmap || Width <= 0 || Height <= 0) return;
    const int bw = Bitmap->Width(), bh = Bitmap->Height();
    // The source column of every texel column, the same for each row.
    std::array<int, kSize> px{};
    // With Width 257, texel column 3 maps to 1.5 and takes pixel column 1.
    for (int i = 0; i < kSize; ++i) px[size_t(i)] = int(double(i) / kSize * (Width - 1));
    uint8_t* out = Texture.data();
    for (int j = 0; j < kSize; ++j) {
        const int py = int(double(j) / kSize * (Height - 1));
        // A bitmap resized apart from the grid leaves texels it does not cover black.
        if (py >= bh) {
            out += size_t(kSize) * 3;
            continue;
        }
        const QRgb* line = Bitmap->ScanLine(py);
        // The output pointer advances in the loop header, so a skipped texel still takes up its
        // three bytes.
        for (int i = 0; i < kSize; ++i, out += 3) {
            const int x = px[size_t(i)];
            if (x >= bw) continue;
            const QRgb c = line[x];
            out[0] = uint8_t(qRed(c));
            out[1] = uint8_t(qGreen(c));
            out[2] = uint8_t(qBlue(c));
        }
    }
}

std::unique_ptr<Ttex> Ttex::CloneTex() const
{
    auto copy = std::make_unique<Ttex>();
    copy->BeginUpdate();
    CopyShapeTo(*copy);
    copy->SetMax(Max);
    copy->SetMin(Min);
    copy->Data = Data;
    copy->SetPalette(Palette);
    // The texture is built here, once shape, range, data and palette are all in place.
    copy->EndUpdate();
    return copy;
}

std::unique_ptr<TWerte> Ttex::Clone() const { return CloneTex(); }
