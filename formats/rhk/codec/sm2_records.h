#pragma once
// Layout of an RHK SM2 ("STiMage 3.1") file as the SM2 reader uses it: pages of a
// 512-byte header, whose first 256 bytes are blank-separated text fields, and the
// page's 16-bit little-endian data.
#include <cstdint>

namespace sm2 {

constexpr int64_t kPageHeaderSize = 512;
constexpr int64_t kHeaderTextSize = 256;
constexpr int kMaxTokens = 255;
constexpr int64_t kValueSize = 2;

constexpr char kSignature[] = "STiMage";
constexpr char kVersion[] = "3.1";

// Header tokens, numbered from 1.
enum Token : int {
    kTokSignature = 1,
    kTokVersion = 2,
    kTokWidth = 8,
    kTokHeight = 9,
    kTokDataSize = 10,
    kTokXStep = 13,
    kTokXOffset = 14,
    kTokXUnit = 15,
    kTokYStep = 17,
    kTokYOffset = 18,
    kTokYUnit = 19,
    kTokZUnit = 23,
    kTokDirection = 32,   // "1": backward scan
};

} // namespace sm2
