/*
 * Builds the palette text in memory, then writes it out in one go. The lines before and after the
 * size line are assembled first, since that line states the length of the whole, itself included.
 */
#include "formats/wsxm/codec/wsxm_palette_encode.h"
#include "platform/errors.h"
#include <QFile>
#include <cstddef>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kSizeKey = QByteArrayLiteral("Image header size: ");

QByteArray line(const QByteArray& text) { return text + kCrLf; }

void appendChannel(QByteArray& out, const char* header, const std::vector<Tcpoint>& points,
                   uint16_t count)
{
    // Checked before indexing; a smaller count leaves the remaining points out, and 0 gives a
    // block with just its title and count line.
    if (count > points.size()) throw ERangeError();
    out += line(header);
    for (std::size_t i = 0; i < count; ++i)
        out += line("Control Point " + QByteArray::number(qulonglong(i)) + ": (" +
                    QByteArray::number(points[i].X) + "," + QByteArray::number(points[i].Y) + ")");
    out += line("Number of Control Points: " + QByteArray::number(count));
}

}  // namespace

QByteArray EncodeWSxMPalette(const Tccurve& curve)
{
    QByteArray head = line("WSxM file copyright Nanotec Electronica") + line("New Format Palette. 2001");
    QByteArray rest = line("[Palette Generation Settings]") +
                      line("Derivate Mode for the last blue Point: Zero") +
                      line("Derivate Mode for the last green Point: Zero") +
                      line("Derivate Mode for the last red Point: Zero") +
                      line("Is there a particular palette index colored?: No") +
                      line("Smooth Blue: No") + line("Smooth Green: No") + line("Smooth Red: No");
    appendChannel(rest, "[Red Info]", curve.Red, curve.RedCount);
    appendChannel(rest, "[Green Info]", curve.Green, curve.GreenCount);
    appendChannel(rest, "[Blue Info]", curve.Blue, curve.BlueCount);
    rest += line("[Header end]");

    // The size is summed with a five-digit placeholder: exact up to 99999 bytes, a
    // longer file states a size short by its extra digits (readers ignore the line).
    const qsizetype placeholder = kSizeKey.size() + 5 + kCrLf.size();
    // The size line takes 19 + 5 + 2 = 26 bytes. A total of 850 is padded to "  850", so the line
    // keeps that length and the sum holds.
    const qsizetype n = head.size() + placeholder + rest.size();
    return head + line(kSizeKey + QByteArray::number(qlonglong(n)).rightJustified(5, ' ')) + rest;
}

void SaveWSxMPalette(const QString& fileName, const Tccurve& curve)
{
    // Encoded before the file is opened and truncated, so an ERangeError leaves an existing
    // palette untouched.
    const QByteArray bytes = EncodeWSxMPalette(curve);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Unable to create file \"%1\"").arg(fileName));
    // The flush belongs to the test because QFile buffers: write can accept all bytes before the
    // disk refuses them.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EInOutError(QStringLiteral("Error writing file \"%1\"").arg(fileName));
}
