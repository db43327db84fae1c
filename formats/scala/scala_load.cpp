/*
 * Turns a data file on disk into a filled image window. Each loader reads the bytes, hands them to
 * its decoder and creates the window only once decoding has succeeded, so a failure returns its
 * code with no half-built window left behind. The two SCALA loaders share one display routine,
 * while the SCAN and NanoSurf loaders fill their windows themselves because of their value order
 * and z scaling. In each case the source, axes and z unit are set first, then the pixels, and
 * FinishWindow comes last.
 */
#include "formats/scala/scala_load.h"
#include "core/unitscale.h"
#include "windows/windowfunctions.h"
#include "formats/scala/codec/nanosurf_decode.h"
#include "formats/scala/codec/scala_decode.h"
#include "formats/scala/codec/scan_decode.h"
#include "windows/image/imagewin.h"
#include <QFile>
#include <QFileInfo>

namespace {

// The whole file: 0, 1 when it does not exist, 2 when it cannot be opened or read.
int32_t ReadWholeFile(const QString& fileName, QByteArray& bytes)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return rcNotFound;
    // A directory passes the exists() test, so it is sorted out here and reported as unopenable
    // rather than as missing.
    if (info.isDir()) return rcCantOpen;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return rcCantOpen;
    bytes = f.readAll();
    // readAll() has no error result of its own; fewer bytes than the file's size is how a failed
    // read shows. An empty file passes as rcOk with no bytes and is left to the decoder.
    return bytes.size() < f.size() ? rcCantOpen : rcOk;
}

// The parameter companion first, then the data file.
int32_t ReadPair(const QString& dataName, const QString& companionName, QByteArray& data,
                 QByteArray& companion)
{
    // The first failure decides the code, so a missing companion is reported without the data file
    // being touched.
    if (const int32_t rc = ReadWholeFile(companionName, companion); rc != rcOk) return rc;
    return ReadWholeFile(dataName, data);
}

// Both SCALA images: the extent in the ".par" unit, no offsets.
template <typename Image>
void ShowScala(const QString& fileName, const Image& img)
{
    TForm2* win = NewImageWindow(img.Width, img.Height);
    SetWindowSource(win, fileName, QString::fromLatin1(kScalaTypeText), img.Suffix);
    SetXAxis(win, img.XUnit, QString(), img.XSize, 0);
    SetYAxis(win, img.YUnit, QString(), img.YSize, 0);
    SetZUnit(win, img.ZUnit);
    // One pointer runs through Data with the column changing fastest: in an image 3 wide, Data[4]
    // lands at column 1, row 1. The decoder must have filled Width x Height values.
    const auto* v = img.Data.data();
    for (int32_t row = 0; row < img.Height; ++row)
        for (int32_t col = 0; col < img.Width; ++col) SetImageValue(win, col, row, double(*v++));
    FinishWindow(win);
}

} // namespace

int32_t LoadScalaApdFile(const QString& fileName)
{
    QByteArray data, par;
    if (const int32_t rc = ReadPair(fileName, ScalaParFileName(fileName), data, par); rc != rcOk)
        return rc;
    tscalalong img;
    if (const int32_t rc = DecodeScalaApd(data, par, img); rc != rcOk) return rc;
    ShowScala(fileName, img);
    return rcOk;
}

int32_t LoadScalaTopoFile(const QString& fileName)
{
    QByteArray data, par;
    if (const int32_t rc = ReadPair(fileName, ScalaParFileName(fileName), data, par); rc != rcOk)
        return rc;
    tscalaint img;
    if (const int32_t rc = DecodeScalaTopo(fileName, data, par, img); rc != rcOk) return rc;
    ShowScala(fileName, img);
    return rcOk;
}

int32_t LoadScanDatFile(const QString& fileName)
{
    QByteArray dat, sca;
    if (const int32_t rc = ReadPair(fileName, ScanScaFileName(fileName), dat, sca); rc != rcOk)
        return rc;
    tsca img;
    if (const int32_t rc = DecodeScanDat(fileName, dat, sca, img); rc != rcOk) return rc;

    const int32_t n = img.Width;
    TForm2* win = NewImageWindow(n, n);
    SetWindowSource(win, fileName, QString::fromLatin1(kScanTypeText), img.Suffix);
    SetXAxis(win, img.XUnit, QString(), img.XSize, img.XOffset);
    SetYAxis(win, img.YUnit, QString(), img.YSize, img.YOffset);
    SetZUnit(win, img.ZUnit);
    // File order: column by column, each from the bottom row up.
    const uint16_t* v = img.Data.data();
    // The loop nesting has to match the order described at tsca::Data. For n = 2 the values go to
    // (0,1), (0,0), (1,1), (1,0); swapping the loops or counting y upwards would transpose or flip
    // the image.
    for (int32_t x = 0; x < n; ++x)
        for (int32_t y = n - 1; y >= 0; --y) SetImageValue(win, x, y, double(*v++));
    FinishWindow(win);
    return rcOk;
}

int32_t LoadNanoSurfFile(const QString& fileName)
{
    QByteArray bytes;
    if (const int32_t rc = ReadWholeFile(fileName, bytes); rc != rcOk) return rc;
    tafm afm;
    if (const int32_t rc = DecodeNanoSurf(bytes, afm); rc != rcOk) return rc;

    TForm2* win = NewImageWindow(afm.Columns, afm.Rows);
    SetWindowSource(win, fileName, QString::fromLatin1(kNanoSurfTypeText), QStringLiteral("Topo"));
    SetXAxis(win, afm.XUnit, QString(), afm.XRange, 0);
    SetYAxis(win, afm.YUnit, QString(), afm.YRange, 0);
    double magnitude = afm.ZMagnitude();
    QString zUnit = afm.ZUnit;
    // The unit label and the pixel values must come from the same call: zUnit is shown only after
    // it has gone through AutoScaleUnit, and each value below is multiplied by the factor returned
    // here.
    const double factor = AutoScaleUnit(magnitude, zUnit);
    SetZUnit(win, zUnit);
    const double* v = afm.Data.data();
    for (int32_t row = 0; row < afm.Rows; ++row)
        for (int32_t col = 0; col < afm.Columns; ++col) SetImageValue(win, col, row, factor * *v++);
    FinishWindow(win);
    return rcOk;
}
