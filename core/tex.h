#pragma once
// The picture draped over a 3D surface: a value grid rendered through its palette and
// resampled, rounding down, into a 512 x 512 RGB texture.
#include "core/werte.h"
#include <cstdint>
#include <memory>
#include <vector>

class Ttex : public TWerte {
public:
    static constexpr int32_t kSize = 512;
    // Texel (i, j) at byte 3 * (512 * j + i): red, green, blue; row 0 goes first to GL.
    std::vector<uint8_t> Texture = std::vector<uint8_t>(size_t(kSize) * kSize * 3, 0);

    // Clears the lock and builds the texture.
    void EndUpdate();
    // Renders the grid into its bitmap, then samples pixel
    // (trunc(i / 512 * (W - 1)), trunc(j / 512 * (H - 1))) for texel (i, j).
    void BuildTexture();
    std::unique_ptr<TWerte> Clone() const override;
    std::unique_ptr<Ttex> CloneTex() const;
};
