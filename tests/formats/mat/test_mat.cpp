// MAT writer: exact bytes of small files, size checks, and loading by GNU Octave.
#include "formats/export/codec/mat_encode.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <QProcess>
#include <QStandardPaths>

namespace {

// A w x h data set whose value at [x][y] is 10 x + y (plus a fraction to be exact
// in binary but not integral).
Tmat0 Make(int w, int h, double xSize = 1, double ySize = 1, double xOff = 0, double yOff = 0)
{
    // Make fills Data so that a value tells its own place: [2][3] holds 23.25. A writer that swaps
    // x and y therefore produces visibly different numbers.
    Tmat0 m;
    m.Width = w;
    m.Height = h;
    m.XSize = xSize;
    m.YSize = ySize;
    m.XOffset = xOff;
    m.YOffset = yOff;
    // Data is used from index 1 in both directions, hence the extra column and row. Index 0 keeps
    // -1.0, so a writer that counts from 0 fails the byte comparison.
    m.Data.assign(size_t(w) + 1, std::vector<double>(size_t(h) + 1, -1.0));
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) m.Data[x][y] = 10 * x + y + 0.25;
    return m;
}

// One matrix element as the file format describes it, built field by field.
void ExpectMatrix(QByteArray& b, const char* name, int rows, int cols, const std::vector<double>& v)
{
    PutU32(b, 14);
    // The 48 counts what follows this length besides the values: 16 bytes of flags, 16 of
    // dimensions, 8 for the name and 8 for the tag of the values. Six values give 96.
    PutU32(b, 48 + 8 * uint32_t(v.size()));
    PutU32(b, 6); PutU32(b, 8); PutU32(b, 6); PutU32(b, 0);
    PutU32(b, 5); PutU32(b, 8); PutI32(b, rows); PutI32(b, cols);
    // A name of four bytes fits the short element form, where type and length share one word.
    // Exactly four characters are copied, so every name passed here must have that length.
    PutU16(b, 1); PutU16(b, 4); b.append(name, 4);
    PutU32(b, 9); PutU32(b, 8 * uint32_t(v.size()));
    for (double d : v) PutF64(b, d);
}

QByteArray ExpectHeader()
{
    // The text is padded with blanks to 116 bytes; 8 zero bytes, the version and the byte order
    // mark bring the header to 128.
    QByteArray b("MATLAB 5.0 MAT-file, Platform: SOL2, Created on:");
    b.append(QByteArray(116 - b.size(), ' '));
    b.append(QByteArray(8, '\0'));
    b.append('\x00');
    b.append('\x01');
    b.append("IM");
    return b;
}

double F64At(const QByteArray& b, int pos)
{
    // Building the number byte by byte makes the result independent of the host's byte order. The
    // cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the higher ones.
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(b[pos + i])) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

} // namespace

TEST(MatWriter, SmallFileExactBytes)
{
    const Tmat0 m = Make(2, 3, 4.0, 6.0, 100.0, -1.0);
    QByteArray expect = ExpectHeader();
    ASSERT_EQ(expect.size(), 128);
    // Column order: x outer, y inner.
    ExpectMatrix(expect, "data", 3, 2, {11.25, 12.25, 13.25, 21.25, 22.25, 23.25});
    // An axis value is size / count * index + offset: 4 / 2 * 1 + 100 = 102 for the first column,
    // and 6 / 3 * 1 - 1 = 1 for the first row below.
    ExpectMatrix(expect, "datX", 1, 2, {102.0, 104.0});
    ExpectMatrix(expect, "datY", 1, 3, {1.0, 3.0, 5.0});
    // 128 for the header, then 56 bytes plus 8 per value for each matrix: 104 + 72 + 80.
    ASSERT_EQ(expect.size(), 384);

    EXPECT_EQ(MatFileBytes(m), expect);

    QTemporaryDir dir;
    const QString name = dir.filePath("small.mat");
    ASSERT_TRUE(WriteBytes(name, QByteArray(1000, 'x')));   // overwritten, not appended
    SaveMatFile(name, m);
    EXPECT_EQ(ReadBytes(name), expect);
}

TEST(MatWriter, AxesAndLayout)
{
    // 1 x 1: the single axis value is offset + size.
    const QByteArray one = MatFileBytes(Make(1, 1, 1000.0, 5.0, 0.0, 2.0));
    ASSERT_EQ(one.size(), 128 + 3 * 56 + 3 * 8);
    EXPECT_EQ(F64At(one, 128 + 56), 11.25);
    // A matrix with one value takes 64 bytes and its value starts 56 bytes in, so each further
    // matrix adds 64 to the position.
    EXPECT_EQ(F64At(one, 128 + 64 + 56), 1000.0);
    EXPECT_EQ(F64At(one, 128 + 64 + 64 + 56), 7.0);

    // 4 wide, 2 high: MATLAB sees 2 rows x 4 columns; column 1 is Data[1][1], Data[1][2].
    const QByteArray wide = MatFileBytes(Make(4, 2));
    // The dimensions lie 32 bytes into the matrix, after its 8 byte tag, the 16 bytes of flags and
    // the tag of the dimensions.
    EXPECT_EQ(wide.mid(128 + 32, 8), QByteArray::fromHex("0200000004000000"));
    EXPECT_EQ(F64At(wide, 128 + 56), 11.25);
    EXPECT_EQ(F64At(wide, 128 + 64), 12.25);
    EXPECT_EQ(F64At(wide, 128 + 72), 21.25);
}

TEST(MatWriter, EmptySizesWriteEmptyParts)
{
    struct Case { int w, h; };
    for (const Case c : {Case{0, 3}, Case{3, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Tmat0 m = Make(c.w, c.h, 6.0, 6.0);
        m.Data.clear();   // nothing of Data may be read
        const QByteArray b = MatFileBytes(m);
        QByteArray expect = ExpectHeader();
        std::vector<double> xs, ys;
        // With a width of 0 the loop does not run, so the division by zero is never evaluated. For
        // 0 x 3 the rows give 2, 4 and 6.
        for (int i = 1; i <= c.w; ++i) xs.push_back(6.0 / c.w * i);
        for (int j = 1; j <= c.h; ++j) ys.push_back(6.0 / c.h * j);
        // The dimensions keep the side that is not zero, so 0 x 3 is written as 3 rows by 0
        // columns.
        ExpectMatrix(expect, "data", c.h, c.w, {});
        ExpectMatrix(expect, "datX", 1, c.w, xs);
        ExpectMatrix(expect, "datY", 1, c.h, ys);
        EXPECT_EQ(b, expect);
    }
}

TEST(MatWriter, BadSizesRaiseBeforeWriting)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("bad.mat");

    Tmat0 negative = Make(2, 2);
    negative.Height = -1;
    EXPECT_THROW(SaveMatFile(name, negative), ERangeError);

    Tmat0 shortData = Make(3, 3);
    shortData.Data[2].resize(3);      // column 2 lacks y = 3
    EXPECT_THROW(SaveMatFile(name, shortData), ERangeError);

    // 8 * W * H beyond 2^31 - 1; Data is never looked at.
    Tmat0 huge;
    huge.Width = 20000;
    huge.Height = 20000;
    EXPECT_THROW(SaveMatFile(name, huge), EIntOverflow);
    // 8 * 268435450 is 2147483600, still within range; the 48 bytes in front of the values bring
    // the length to 2147483648, one too many.
    huge.Width = 268435450;   // datX alone overflows
    huge.Height = 0;
    EXPECT_THROW(SaveMatFile(name, huge), EIntOverflow);

    EXPECT_FALSE(QFile::exists(name));
}

TEST(MatWriter, UncreatableFileRaisesInOutError)
{
    QTemporaryDir dir;
    EXPECT_THROW(SaveMatFile(dir.filePath("no/such/folder/x.mat"), Make(1, 1)), EInOutError);
    EXPECT_THROW(SaveMatFile(dir.path(), Make(1, 1)), EInOutError);   // a folder
}

// GNU Octave loads the file and prints the three matrices' sizes and values.
TEST(MatWriter, OctaveLoadsFile)
{
    QString octave = QStandardPaths::findExecutable("octave-cli");
    QStringList args{"--norc", "--no-history", "--quiet"};
    if (octave.isEmpty()) {
        octave = QStandardPaths::findExecutable("octave");
        args << "--no-gui";
    }
    if (octave.isEmpty()) GTEST_SKIP() << "GNU Octave (octave-cli) is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("interop.mat");
    // The path goes into a single-quoted Octave string, which an apostrophe would end early.
    ASSERT_FALSE(name.contains('\''));
    Tmat0 m = Make(4, 3, 8.0, 0.75, -2.0, 1e-3);
    m.Data[4][3] = -1.5e-300;
    SaveMatFile(name, m);

    // Only %1 is replaced by arg, the other percent signs reach Octave's printf. There data(:)
    // runs down the columns, and 17 significant digits bring each double back exactly.
    const QString script = QStringLiteral(
        "load('%1');"
        "printf('%d %d %d %d %d %d\\n', size(data), size(datX), size(datY));"
        "printf('%.17g\\n', data(:), datX, datY);").arg(name);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("HOME", dir.path());     // keeps Octave's per-user files out of the real home
    p.setProcessEnvironment(env);
    p.start(octave, args << "--eval" << script);
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    ASSERT_TRUE(p.waitForFinished(180000)) << "octave did not finish";
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();

    QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString& l : lines) l = l.trimmed();
    ASSERT_FALSE(lines.isEmpty()) << err.toStdString();
    EXPECT_EQ(lines.takeFirst(), "3 4 1 4 1 3");

    std::vector<double> expect;
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 3; ++y) expect.push_back(m.Data[x][y]);
    // The comparison below is exact, so these sums must round just as the writer's do; keep the
    // order of the operations.
    for (int i = 1; i <= 4; ++i) expect.push_back(8.0 / 4 * i - 2.0);
    for (int j = 1; j <= 3; ++j) expect.push_back(0.75 / 3 * j + 1e-3);
    ASSERT_EQ(lines.size(), qsizetype(expect.size())) << lines.join('|').toStdString();
    for (size_t i = 0; i < expect.size(); ++i) {
        double v = 0;
        ASSERT_TRUE(TryStrToFloat(lines[qsizetype(i)], v)) << lines[qsizetype(i)].toStdString();
        EXPECT_EQ(v, expect[i]) << "value " << i;
    }
}
