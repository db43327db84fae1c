#pragma once
// Small SIF files built in code. An old-layout block (version 65555) has the header
// line of 54 fields, three lines before the calibration and the counts right after the
// time stamps; a new-layout block (version 65567) has 77 header fields, further records
// before the calibration, the extra number line of calibration version 65540 and a
// line "0" (or "1" and one number per frame) before the counts.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A literal with its NUL bytes.
template <size_t N>
std::string Lit(const char (&s)[N])
{
    return std::string(s, N - 1);
}

struct SifBlockFixture {
    bool modern = false;
    std::string desc = "DU888_BV";
    std::string acq = "C:\\data\\run1.sif";
    std::string user;
    std::array<double, 4> x{500, 0.1, 0, 0};
    std::array<double, 4> y{0, 1, 0, 0};
    std::string xTitle = "Wavelength";
    std::string yTitle = "Counts";
    std::string zTitle = "Pixel number";
    int32_t frames = 1;
    int64_t length = 4;      // N
    int64_t total = -1;      // T; -1: frames x length
    int dataFlag = 0;        // new layout only: 0 a line "0", 1 a line "1" and a stamp per frame
    std::vector<float> data; // empty: 1, 2, 3, ...

    static std::string Num(double v) { return QString::number(v, 'g', 17).toStdString(); }
    static std::string Str(int64_t v) { return QString::number(v).toStdString(); }
    template <class... T>
    static void Put(std::string& s, const T&... parts)
    {
        (s.append(std::string_view(parts)), ...);
    }

    int64_t Total() const { return total < 0 ? frames * length : total; }

    float Value(int64_t i) const { return data.empty() ? float(i + 1) : data[size_t(i)]; }

    QByteArray Bytes() const
    {
        std::string s;
        const std::string version = modern ? "65567" : "65555";
        // Header line: the camera model's length is the last field.
        s += version;
        const int zeros = modern ? 75 : 52;
        for (int i = 0; i < zeros; ++i) s += (modern && i == 52) ? " -1" : " 0";
        Put(s, " ", Str(int64_t(desc.size())), "\n", desc, " \n");
        Put(s, " 1024 1 ", Str(int64_t(acq.size())), "\n", acq, " \n");
        Put(s, "65538 ", Str(int64_t(user.size())), "\n", user, "\n");
        if (modern) {
            s += Lit("65538 \x01 \x02 \x03 \x00 0.027 0\n65540 1 1 430 1 0 1200.75 500NM\n1 200\n"
                 "1 0 1 0 9 405 notch 0 0 0 0 0 0 10\n0 SR193i\n0 10\n0 10\n0 0 \n65537 0 500 1200\n"
                 "0 999 999\n\n65539 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n"
                 "0 0 0\n\n-1\n65538 0 1024 1024 0 0 1 1 1 1\n");
            s += Lit("65540 \x02 \x00 \x01 \x00 \x01 \x00\n");
        } else {
            s += Lit("65538  \x00 \x00 \x02 \x00 0  0\n");
            s += "65536 0 0 500 0 0 1200 1200\n0 10 0 0 0 0 0  0 0 0 0 0 0 10 \n";
            s += Lit("65539 \x02 \x00 \x01 \x00 \x01 \x00\n");
        }
        Put(s, Num(x[0]), " ", Num(x[1]), " ", Num(x[2]), " ", Num(x[3]), "\n");
        Put(s, Num(y[0]), " ", Num(y[1]), " ", Num(y[2]), " ", Num(y[3]), "\n");
        s += "0 1 0 0\n422\n13\n13\n";
        if (modern) s += "1\n";
        for (const std::string* t : {&xTitle, &yTitle, &zTitle}) Put(s, Str(int64_t(t->size())), "\n", *t);
        Put(s, modern ? "65541" : "65538", " 1 1 ", Str(length), " 1 ", Str(frames), " 1 ", Str(Total()), " ",
            Str(length), "\n");
        Put(s, "65538 1 1 ", Str(length), " 1 1 1 0\n");
        for (int32_t f = 0; f < frames; ++f) Put(s, modern ? "         " : "", Str(f * 10), "\n");
        if (modern && dataFlag == 0) s += "0\n";
        if (modern && dataFlag == 1) {
            s += "1\n";
            for (int32_t f = 0; f < frames; ++f) s += "             1122186\n";
        }
        QByteArray b = QByteArray::fromStdString(s);
        // The values written: T, but never more than the frames hold.
        const int64_t written = std::max<int64_t>(0, std::min<int64_t>(Total(), int64_t(frames) * length));
        for (int64_t i = 0; i < written; ++i) {
            const float v = Value(i);
            uint32_t u;
            std::memcpy(&u, &v, 4);
            for (int k = 0; k < 4; ++k) b.append(char((u >> (8 * k)) & 0xFF));
        }
        return b;
    }
};

// A whole file: line 1, the version word, then one flag line per entry, each "1"
// followed by its block. The flags after the last one given are "0".
inline QByteArray SifFile(const std::vector<std::pair<std::string, SifBlockFixture>>& flags,
                          const std::string& line1 = "Andor Technology Multi-Channel File",
                          const std::string& word = "65538")
{
    QByteArray b = QByteArray::fromStdString(line1 + "\n" + word + " ");
    for (const auto& [flag, block] : flags) {
        b += QByteArray::fromStdString(flag + "\n");
        if (flag == "1") b += block.Bytes();
    }
    for (size_t k = flags.size(); k < 5; ++k) b += "0\n";
    return b;
}

inline QByteArray SifFile(const SifBlockFixture& block) { return SifFile({{"1", block}}); }
