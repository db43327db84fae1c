// WSxM curve files: the writer's exact text and number forms, the reader's header keys,
// number rules, curve ends and bad files.
#include "formats/wsxm/codec/wsxm_curve.h"
#include "formats/wsxm/codec/wsxm_curve_decode.h"
#include "formats/wsxm/codec/wsxm_curve_encode.h"
#include "platform/errors.h"
#include "wsxm_fixture.h"
#include <gmock/gmock.h>

namespace {

QByteArray CurveFile(const QByteArray& header, const QByteArray& rows)
{
    return kNanotec + "\r\nGeneric curve file\r\nImage header size:   200\r\n\r\n" + header +
           "[Header end]\r\n" + rows;
}

TWsxmCurveData Decode(const QByteArray& file, int32_t expected = 0)
{
    TWsxmCurveData d;
    EXPECT_EQ(DecodeWsxmCurve(file, d), expected);
    return d;
}

std::vector<TWsxmCurvePoint> Pts(std::initializer_list<std::pair<double, double>> v)
{
    std::vector<TWsxmCurvePoint> out;
    for (auto [x, y] : v) out.push_back({x, y});
    return out;
}

MATCHER_P(SamePoints, expected, "")
{
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i].X != expected[i].X || arg[i].Y != expected[i].Y) return false;
    return true;
}

} // namespace

TEST(WsxmCurveEncode, NumberForms)
{
    struct { double v; const char* text; } cases[] = {
        {0.5, "0.5"}, {12, "12"}, {-3.25, "-3.25"}, {0, "0"},
        {0.000001, "1E-6"}, {1.5e-10, "1.5E-10"}, {2e20, "2E20"},
        {100000.25, "100000.25"}, {0.00001, "0.00001"}, {-0.000015, "-0.000015"},
        {0.0001, "0.0001"}, {123456789012345, "123456789012345"}, {1e15, "1E15"},
        {1.0 / 3, "0.333333333333333"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(WsxmCurveNumber(c.v), c.text) << c.v;
}

TEST(WsxmCurveEncode, ExactFile)
{
    tstpcurve r;
    r.Points = 2;
    r.Lines = 1;
    r.XUnit = "V";
    r.YUnit = QString::fromUtf8("µA");
    r.XText = "Bias";
    r.YText = "I";
    r.Data = {{-0.5, 1e-7}, {0.5, 2}};
    const QByteArray header =
        "WSxM file copyright Nanotec Electronica\r\n"
        "Generic curve file\r\n"
        "Image header size:   240\r\n"
        "\r\n"
        "[General Info]\r\n"
        "  Number of lines: 1\r\n"
        "  Number of points: 2\r\n"
        "  X axis text: Bias\r\n"
        "  X axis unit: V\r\n"
        "  Y axis text: I\r\n"
        "  Y axis unit: \xB5" "A\r\n"
        "[Header end]\r\n";
    ASSERT_EQ(header.size(), 240);
    EXPECT_EQ(EncodeWsxmCurve(r), header + "-0.5\t1E-7\t\r\n0.5\t2\t\r\n");

    QTemporaryDir dir;
    SaveWsxmCurve(dir.filePath("c.stp"), r);
    EXPECT_EQ(ReadBytes(dir.filePath("c.stp")), EncodeWsxmCurve(r));
    EXPECT_THROW(SaveWsxmCurve(dir.filePath("no/dir/c.stp"), r), EInOutError);
    r.Data[1].pop_back();
    EXPECT_THROW(EncodeWsxmCurve(r), ERangeError);
}

TEST(WsxmCurveEncode, HeaderSizeIsAMultipleOf8)
{
    std::vector<int> pads;
    for (int n = 0; n < 8; ++n) {
        tstpcurve r;
        r.XText = QString(n, u'x');
        QByteArray file = EncodeWsxmCurve(r);
        EXPECT_EQ(file.size() % 8, 0);   // no points: the file is the header
        EXPECT_TRUE(file.contains("Image header size: " +
                                  QByteArray::number(file.size()).rightJustified(5, ' ') + "\r\n"));
        pads.push_back(int(file.split('\n')[3].size()) - 1);
    }
    std::sort(pads.begin(), pads.end());
    EXPECT_EQ(pads, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(WsxmCurveRoundTrip, PaddedCurvesComeBackWithTheirLengths)
{
    // Curves of 3 and 5 points; the writer's caller repeats the shorter one's last point.
    tstpcurve r;
    r.Points = 5;
    r.Lines = 2;
    r.XUnit = QString::fromUtf8("µm");
    r.YUnit = "nN";
    r.XText = QString::fromUtf8("Distance µ");
    r.YText = "";
    r.Data = {{0, 1, 10, 0.125}, {1, 2, 11, 1e-12}, {2, 3, 12, -5}, {2, 3, 13, 7}, {2, 3, 14, 8}};
    TWsxmCurveData d = Decode(EncodeWsxmCurve(r));
    EXPECT_EQ(d.Lines, 2);
    EXPECT_EQ(d.Points, 5);
    EXPECT_EQ(d.XUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(d.YUnit, "nN");
    EXPECT_EQ(d.XText, QString::fromUtf8("Distance µ"));
    EXPECT_EQ(d.YText, "nN");   // an empty title shows the unit
    ASSERT_EQ(d.Curves.size(), 2u);
    EXPECT_THAT(d.Curves[0], SamePoints(Pts({{0, 1}, {1, 2}, {2, 3}})));
    EXPECT_THAT(d.Curves[1], SamePoints(Pts({{10, 0.125}, {11, 1e-12}, {12, -5}, {13, 7}, {14, 8}})));
}

TEST(WsxmCurveRoundTrip, TitlesAndUnitsBeyondLatin1ComeBack)
{
    tstpcurve r;
    r.Points = 1;
    r.Lines = 1;
    r.XText = QString::fromUtf8("Δt");
    r.XUnit = "ns";
    r.YText = QString::fromUtf8("λ (nm)");
    r.YUnit = QString::fromUtf8("Ω");
    r.Data = {{1, 2}};
    const QByteArray file = EncodeWsxmCurve(r);
    EXPECT_TRUE(file.contains("  X axis text: \xCE\x94t\r\n"));
    TWsxmCurveData d = Decode(file);
    EXPECT_EQ(d.XText, QString::fromUtf8("Δt"));
    EXPECT_EQ(d.YText, QString::fromUtf8("λ (nm)"));
    EXPECT_EQ(d.YUnit, QString::fromUtf8("Ω"));
    EXPECT_EQ(d.XUnit, "ns");
}

TEST(WsxmCurveDecode, NumbersAndCurveEnds)
{
    // A decimal comma reads as a point; a number runs on over a line end until a
    // separator comes; two equal points in a row end a curve.
    TWsxmCurveData d = Decode(CurveFile("  Number of lines: 2\r\n  Number of points: 5\r\n",
                                        "1,5\t-2 3e2 4\t\r\n"
                                        "1\t2\t3\t4\r\n"
                                        "5\t6\t7\t\r\n"
                                        "1\t2\t7\t8\t\r\n"
                                        "9\t9\t7\t8\t\r\n"));
    // Row 1 leaves "4" pending, which joins the "5" of row 2 into 45.
    EXPECT_THAT(d.Curves[0], SamePoints(Pts({{1.5, -2}, {1, 2}, {45, 6}, {1, 2}, {9, 9}})));
    // Curve 2 repeats (7, 8) in its last row and ends before it.
    EXPECT_THAT(d.Curves[1], SamePoints(Pts({{300, 4}, {3, 0}, {7, 0}, {7, 8}})));
    EXPECT_EQ(Decode(CurveFile("", "1\t2\t\r\n")).Curves.size(), 1u);   // 1 curve by default
}

TEST(WsxmCurveDecode, HeaderKeys)
{
    TWsxmCurveData d = Decode(CurveFile("  Number of lines: 1\r\n  Number of points: 1\r\n"
                                        "  X axis unit: \xB5V\r\n  Y axis unit:  pA\r\n"
                                        "  X axis text: Bias \xB5\r\n",
                                        "0\t0\t\r\n"));
    EXPECT_EQ(d.XUnit, QString::fromUtf8("µm"));   // any unit with a micro sign
    EXPECT_EQ(d.YUnit, " pA");                     // only the writer's blank is dropped
    EXPECT_EQ(d.XText, QString::fromUtf8("Bias µ"));
    EXPECT_EQ(d.YText, " pA");
    // Keys after "[Header end]" are data, not header.
    TWsxmCurveData e;
    EXPECT_THROW(DecodeWsxmCurve(CurveFile("", "  X axis unit: V\r\n"), e), EConvertError);
}

TEST(WsxmCurveDecode, CountsAndTableRoom)
{
    // Empty curves need no bytes: a few of them pass without points.
    EXPECT_EQ(Decode(CurveFile("  Number of lines: 68\r\n  Number of points: 0\r\n", "")).Curves.size(), 68u);
    // "Number of lines: 0": no curve at all.
    EXPECT_TRUE(Decode(CurveFile("  Number of lines: 0\r\n  Number of points: 3\r\n", "1\t2\t\r\n")).Curves.empty());
    // No "Number of points": every data row counts, empty rows included.
    TWsxmCurveData d = Decode(CurveFile("", "1\t2\t\r\n\r\n3\t4\t\r\n"));
    EXPECT_EQ(d.Points, 3);
    EXPECT_THAT(d.Curves[0], SamePoints(Pts({{1, 2}, {0, 0}, {3, 4}})));
    // Rows beyond points + 10 and numbers beyond 2 x lines + 10 are never read, so
    // even malformed ones there do no harm.
    QByteArray rows = "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\tx\t\r\n";
    for (int i = 0; i < 10; ++i) rows += "1\t2\t\r\n";
    rows += "bad\t\r\n";
    EXPECT_THAT(Decode(CurveFile("  Number of points: 1\r\n", rows)).Curves[0],
                SamePoints(Pts({{1, 2}})));
    // More points announced than there are rows: the curve ends at the first (0, 0)
    // repeat, without walking the announced count.
    EXPECT_THAT(Decode(CurveFile("  Number of points: 2000000000\r\n", "1\t2\t\r\n")).Curves[0],
                SamePoints(Pts({{1, 2}, {0, 0}})));
}

TEST(WsxmCurveDecode, BadFiles)
{
    struct Case {
        const char* what;
        QByteArray file;
        int32_t code;   // -1: conversion error
    } cases[] = {
        {"empty", QByteArray(), 3},
        {"no copyright holder", "WSxM file copyright\r\nGeneric curve file\r\n", 3},
        {"an image", kNanotec + "\r\nSxM Image file\r\n", 3},
        {"negative points", CurveFile("  Number of points: -1\r\n", ""), 4},
        {"negative lines", CurveFile("  Number of lines: -1\r\n", ""), 4},
        {"more curves than bytes", CurveFile("  Number of lines: 2000000000\r\n", "1\t2\t\r\n"), 4},
        {"bad count", CurveFile("  Number of points: many\r\n", ""), -1},
        {"thousands separator", CurveFile("", "1.234,5\t2\t\r\n"), -1},
        {"two separators in a row", CurveFile("", "1\t\t2\t\r\n"), -1},
        {"letters", CurveFile("", "1\tabc\t\r\n"), -1},
        {"number without separator at the end", CurveFile("", "1\t2"), 0},
    };
    for (const Case& c : cases) {
        TWsxmCurveData d;
        d.Lines = -7;
        if (c.code < 0) {
            EXPECT_THROW(DecodeWsxmCurve(c.file, d), EConvertError) << c.what;
        } else {
            EXPECT_EQ(DecodeWsxmCurve(c.file, d), c.code) << c.what;
            if (c.code != 0) {
                EXPECT_EQ(d.Lines, -7) << c.what << ": out changed";
            }
        }
    }
}
