// The SCALA, SCAN and NanoSurf readers through their Load functions: companion files
// found beside the data file, one finished window, rescaled axes, values in place.
#include "formats/scala/scala_load.h"
#include "spmload_support.h"

namespace {

class ScalaLoad : public SpmLoad {};

// A ".par" as the instrument writes it (its last line is never examined).
QByteArray Par(int w, int h, const QByteArray& extra = {})
{
    // The fixed lines give an extent of 250 x 125.5 nm, while the pixel counts come from the
    // arguments. Extra text goes in before "; end", so a channel block passed here is not the
    // unexamined last line.
    return ";\r\n; Parameter file\r\n"
           "Field X Size in nm          :   250.000000         ;[nm]\r\n"
           "Field Y Size in nm          :   125.500000         ;[nm]\r\n"
           "Image Size in X             :        " + QByteArray::number(w) + "\r\n"
           "Image Size in Y             :        " + QByteArray::number(h) + "\r\n" +
           extra + "; end\r\n";
}

QByteArray Channel(const QByteArray& file, const QByteArray& factor, const QByteArray& unit)
{
    // The factor, unit and data file name are told apart by their place under the heading line.
    // The topography test puts two of these blocks into one ".par" to see that the right one is
    // used.
    return "Topographic Channel         : Z                  ;Channel\r\n"
           "                              " + factor + "     ;Resolution\r\n"
           "                        " + unit + "      ;Physical unit\r\n"
           "                              " + file + "       ;Data file name\r\n";
}

QByteArray Bytes(std::initializer_list<int> b)
{
    // Taking ints and casting each one lets a test write 0xFF directly. In a list of char it would
    // be a narrowing error where char is signed.
    QByteArray out;
    for (int v : b) out.append(char(v));
    return out;
}

QByteArray Sca(int n, const QByteArray& l6, const QByteArray& l7)
{
    // One number serves both directions, so these images are square. l6 and l7 are the sixth and
    // seventh lines of the file: the extents and then the offsets, both in nanometres.
    return "Scan.exe parameters\t1.5\r\nx\r\ny\r\nz\r\n" + QByteArray::number(n) + " " +
           QByteArray::number(n) + "\r\n" + l6 + "\r\n" + l7 + "\r\n";
}

QByteArray NanoSurf(const QByteArray& values)
{
    // The header announces 3 points on 2 lines, so callers supply only the value lines, including
    // the extra line that follows each row of three.
    return "NanoSurf export\r\nTopography\r\nNumber of points per line: 3\r\n"
           "Number of lines: 2\r\nX-Range: 1.0e-5m\r\nY-Range: 5e-6 m\r\nData:\r\n" + values;
}

} // namespace

TEST_F(ScalaLoad, CountImageReadsTheParBesideIt)
{
    Write("scan.par", Par(3, 2));
    // Six big-endian signed 32-bit values, row by row from the top: 00 01 00 02 is 65536 + 2 =
    // 65538, and four FF bytes are -1. The last value, 9, belongs at (2, 1).
    const QString file = Write("scan.tlf3", Bytes({0, 1, 0, 2, 0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF,
                                                   0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9}));
    ASSERT_EQ(LoadScalaApdFile(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    ExpectFinished(w[0], file, "Omicron Scala");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.scan_APD(forward)");
    EXPECT_EQ(w[0]->ScreenName->Ext, ".tlf3");
    const TWerte& g = *w[0]->Werte;
    EXPECT_EQ(g.Width, 3);
    EXPECT_EQ(g.Height, 2);
    EXPECT_EQ(g.XUnit, "nm");
    EXPECT_DOUBLE_EQ(g.XSize, 250);
    EXPECT_EQ(g.YUnit, "nm");
    EXPECT_DOUBLE_EQ(g.YSize, 125.5);
    EXPECT_DOUBLE_EQ(g.XOffset, 0);
    EXPECT_EQ(g.ZUnit, "a.u.");
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), 65538);
    EXPECT_DOUBLE_EQ(Px(w[0], 2, 0), -1);
    EXPECT_DOUBLE_EQ(Px(w[0], 2, 1), 9);
}

// Photon counts far above the picture's first range (0 .. 0.01, from the empty grid)
// must still open: the range is taken from the values when the window is finished.
TEST_F(ScalaLoad, CountImageWithLargeCountsOpens)
{
    Write("big.par", Par(2, 1));
    // The two counts are 0x000186A0 = 100000 and 0x00989680 = 10000000, which become the minimum
    // and maximum checked below.
    const QString file = Write("big.tlf0", Bytes({0, 1, 0x86, 0xA0, 0, 0x98, 0x96, 0x80}));
    ASSERT_EQ(LoadScalaApdFile(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_DOUBLE_EQ(w[0]->Werte->Min, 100000);
    EXPECT_DOUBLE_EQ(w[0]->Werte->Max, 10000000);
}

TEST_F(ScalaLoad, TopographyTakesUnitAndFactorOfItsChannelBlock)
{
    // Both blocks sit in the same ".par" with different factors. The data file's extension is
    // upper case while the block names it in lower case, so the match must ignore case. Taking the
    // first block instead would give -4 and 32.
    Write("img.par", Par(2, 1, Channel("img.tf0", "2.0", "nm") + Channel("img.tb1", "0.5", "   nm   ")));
    // Big-endian signed 16-bit values: FF FE is -2 and 00 10 is 16, which the factor 0.5 turns
    // into -1 and 8.
    const QString file = Write("img.TB1", Bytes({0xFF, 0xFE, 0x00, 0x10}));
    ASSERT_EQ(LoadScalaTopoFile(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    ExpectFinished(w[0], file, "Omicron Scala");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.img_Err(backward)");
    // The blanks around the unit are reduced to one on each side, not removed altogether.
    EXPECT_EQ(w[0]->Werte->ZUnit, " nm ");
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), -1);
    EXPECT_DOUBLE_EQ(Px(w[0], 1, 0), 8);
    EXPECT_DOUBLE_EQ(w[0]->Werte->XSize, 250);
}

TEST_F(ScalaLoad, ScanImageRunsColumnByColumnFromTheBottomRow)
{
    // The companion's name is the data file's without the letter before the extension:
    // "scan07t.dat" belongs to "scan07.sca".
    Write("scan07.sca", Sca(2, "5000 4000", "100 -200"));
    // Six bytes stand before the values and must be skipped. They are not zero, so reading them as
    // pixels would upset the values checked below.
    QByteArray dat("\x01\x02\x03\x04\x05\x06", 6);
    // The values fill (0, 1), (0, 0), (1, 1) and (1, 0) in turn. The last one shows that they are
    // unsigned: 0xFFFF is 65535, not -1.
    for (uint16_t v : {1, 2, 3, 0xFFFF}) PutU16(dat, v);
    const QString file = Write("scan07t.dat", dat);
    ASSERT_EQ(LoadScanDatFile(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    ExpectFinished(w[0], file, "Scan.exe");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.scan07t_Topo");
    const TWerte& g = *w[0]->Werte;
    const QString um = QString::fromUtf8("µm");
    EXPECT_EQ(g.XUnit, um);
    // 5000 nm from the ".sca" becomes 5 µm. The offsets are shown in the same unit, so 100 and
    // -200 nm become 0.1 and -0.2.
    EXPECT_DOUBLE_EQ(g.XSize, 5);
    EXPECT_DOUBLE_EQ(g.XOffset, 0.1);
    EXPECT_EQ(g.YUnit, um);
    EXPECT_DOUBLE_EQ(g.YSize, 4);
    EXPECT_DOUBLE_EQ(g.YOffset, -0.2);
    EXPECT_EQ(g.ZUnit, "a.u.");
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 1), 1);
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), 2);
    EXPECT_DOUBLE_EQ(Px(w[0], 1, 1), 3);
    EXPECT_DOUBLE_EQ(Px(w[0], 1, 0), 65535);
}

TEST_F(ScalaLoad, NanoSurfScalesItsZUnitByTheLargestMagnitude)
{
    // The line after each row of three is passed over whatever it holds: 99 here, an empty line at
    // the end. Were 99 taken as a value, the second row would shift and (2, 1) would no longer be
    // 3.
    const QString file = Write("afm.plt", NanoSurf("1e-9\r\n-2e-8\r\n5e-9\r\n99\r\n4e-9\r\n0\r\n3e-9\r\n\r\n"));
    ASSERT_EQ(LoadNanoSurfFile(file), 0);
    const auto w = Images();
    ASSERT_EQ(w.size(), 1u);
    ExpectFinished(w[0], file, "NanoSurf AFM");
    EXPECT_EQ(w[0]->ScreenName->FullName(), "1.afm_Topo");
    const TWerte& g = *w[0]->Werte;
    EXPECT_EQ(g.Width, 3);
    EXPECT_EQ(g.Height, 2);
    EXPECT_EQ(g.XUnit, QString::fromUtf8("µm"));
    EXPECT_DOUBLE_EQ(g.XSize, 10);
    EXPECT_DOUBLE_EQ(g.YSize, 5);
    EXPECT_EQ(g.ZUnit, "nm");
    EXPECT_DOUBLE_EQ(Px(w[0], 0, 0), 1);
    EXPECT_DOUBLE_EQ(Px(w[0], 1, 0), -20);
    EXPECT_DOUBLE_EQ(Px(w[0], 2, 1), 3);
}

TEST_F(ScalaLoad, MissingCompanionsAndBadDataGiveCodesAndNoWindow)
{
    // Exactly enough for a 3 x 2 count image: 6 values of 4 bytes. The short cases below miss
    // their size by one byte: 23 of 24 for counts, 11 of 12 for 16-bit topography, and 13 of 14
    // for a 2 x 2 ".dat" with its 6 leading bytes.
    const QByteArray apd(24, '\0');
    struct Case {
        const char* what;
        int32_t (*load)(const QString&);
        const char* data;
        QByteArray dataBytes;
        const char* companion;   // nullptr: none beside the data file
        QByteArray companionBytes;
        int32_t rc;
    };
    // Code 1 means the data file or its companion is missing, 3 a ".par" without the image size,
    // and 4 data that are short or malformed. The rows share one folder, so each needs its own
    // base name; otherwise a "missing" companion could be found from an earlier row.
    const Case cases[] = {
        {"par missing", LoadScalaApdFile, "a.tlf0", apd, nullptr, {}, 1},
        {"data missing", LoadScalaApdFile, nullptr, {}, "b.par", Par(3, 2), 1},
        {"par without size", LoadScalaApdFile, "c.tlf0", apd, "c.par", "x\r\ny\r\n", 3},
        {"count data short", LoadScalaApdFile, "d.tlf0", apd.left(23), "d.par", Par(3, 2), 4},
        {"topo par missing", LoadScalaTopoFile, "e.tf0", apd, nullptr, {}, 1},
        {"topo data short", LoadScalaTopoFile, "f.tf0", apd.left(11), "f.par", Par(3, 2), 4},
        {"sca missing", LoadScanDatFile, "g07t.dat", QByteArray(14, '\0'), nullptr, {}, 1},
        {"dat short", LoadScanDatFile, "h07t.dat", QByteArray(13, '\0'), "h07.sca", Sca(2, "1 1", "0 0"), 4},
        {"size 0", LoadScanDatFile, "i07t.dat", QByteArray(14, '\0'), "i07.sca", Sca(0, "1 1", "0 0"), 4},
        {"plt missing", LoadNanoSurfFile, nullptr, {}, nullptr, {}, 1},
        {"plt value no number", LoadNanoSurfFile, "j.plt", NanoSurf("1\r\nx\r\n"), nullptr, {}, 4},
        {"plt cut short", LoadNanoSurfFile, "k.plt", NanoSurf("1\r\n2\r\n3\r\n\r\n4\r\n"), nullptr, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.companion) Write(c.companion, c.companionBytes);
        // A row without data names a file that was never written: "b.tlf0", whose "b.par" does
        // exist, or "none.plt" for NanoSurf.
        QString file = c.data ? Write(c.data, c.dataBytes) : File("b.tlf0");
        if (!c.data && c.load == LoadNanoSurfFile) file = File("none.plt");
        EXPECT_EQ(c.load(file), c.rc);
    }
    EXPECT_TRUE(Images().empty());

    // A folder in place of the companion cannot be read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("m.par"));
    // The data file is complete, so code 2 can only come from the companion, which exists but is a
    // folder.
    EXPECT_EQ(LoadScalaApdFile(Write("m.tlf1", apd)), 2);
}

TEST_F(ScalaLoad, OpenDispatchReachesEveryReaderOfTheFamily)
{
    // This one ".par" serves both "d.tlf0" and "d.TB0". It has no channel block, and the
    // topography file must open all the same.
    Write("d.par", Par(1, 1));
    Write("d07.sca", Sca(1, "1 1", "0 0"));
    // Each file holds a single pixel. The ".plt" header has other labels than NanoSurf() writes,
    // so the reader cannot depend on their wording.
    const QString files[] = {
        Write("d.tlf0", Bytes({0, 0, 0, 7})), Write("d.TB0", Bytes({0, 7})),
        Write("d07n.dat", Bytes({0, 0, 0, 0, 0, 0, 7, 0})),
        Write("e.plt", "a\r\nb\r\nc: 1\r\nd: 1\r\nX: 1e-6m\r\nY: 1e-6m\r\ne\r\n2e-9\r\n\r\n")};
    for (const QString& f : files) EXPECT_EQ(form->loaddata(f), "") << f.toStdString();
    EXPECT_EQ(Images().size(), 4u);
    EXPECT_EQ(form->loaddata(File("nopar.tf1")), "File not found");
    // Here the data file exists and only its ".par" is missing, yet the message is the same as for
    // a missing data file.
    Write("lone.tlf2", QByteArray(4, '\0'));
    EXPECT_EQ(form->loaddata(File("lone.tlf2")), "File not found");
    EXPECT_EQ(Images().size(), 4u);
}
