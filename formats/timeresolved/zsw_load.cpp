#include "formats/timeresolved/zsw_load.h"
#include "windows/windowfunctions.h"
#include "formats/timeresolved/pt3_load.h"
#include "windows/linegraph/specwin.h"
#include "windows/tables/spreadsheet.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kPt3Entry[] = "data.pt3";
constexpr char kAswEntry[] = "data.asw";
constexpr char kBdfEntry[] = "data.bdf";

// One "illegal channel" line per photon on a channel that should not occur, up to the
// PT3 reader's limit.
void ReportIllegalChannels(int64_t count)
{
    const int64_t lines = std::min(count, kPt3IllegalChannelLines);
    if (lines <= 0) return;
    std::string text;
    text.reserve(size_t(lines) * 16);
    for (int64_t i = 0; i < lines; ++i) text += "illegal channel\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Closes the archive however the extraction ends.
struct ArchiveCloser {
    unzFile uf;
    ~ArchiveCloser()
    {
        if (uf) unzClose(uf);
    }
};

void ShowDecay(const ZswSweeps& s, const QString& fileName)
{
    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, fileName, QStringLiteral("SymPhoTime Curve"), QStringLiteral("TCSPC Curve"));
    AddSeries(win);
    SetXAxis(win, QStringLiteral("ns"), QStringLiteral("time [ns]"), 0, 0);
    SetYAxis(win, QStringLiteral("counts"), QStringLiteral("Intensity [counts]"), 0, 0);
    // Without a finite bin width the bins are plotted at their numbers, as the PT3
    // reader does, so the counts stay readable.
    const bool timed = std::isfinite(s.BinWidth);
    win->Spectra.back()->Reserve(kZswDecayPoints);
    for (int i = 0; i < kZswDecayPoints; ++i)
        AddPoint(win, timed ? double(i) * s.BinWidth : double(i), double(s.Decay[size_t(i)]));
    FinishWindow(win);
}

void ShowSpectrum(const ZswSweeps& s, const QString& fileName)
{
    Tspecwin* win = NewSpectrumWindow();
    SetWindowSource(win, fileName, QStringLiteral("Tavrel/Lorvane"), QStringLiteral("Spectrum"));
    AddSeries(win);
    SetXAxis(win, QStringLiteral("nm"), QStringLiteral("Wavelength [nm]"), 0, 0);
    SetYAxis(win, QStringLiteral("counts"),
             QStringLiteral("Intensity [counts/") + QString::number(s.Record.IntegrationTime) + QStringLiteral(" ms]"),
             0, 0);
    // Steps the stream has no histogram for get no point.
    const int64_t steps = int64_t(s.Totals.size());
    win->Spectra.back()->Reserve(int32_t(steps));
    for (int64_t k = 0; k < steps; ++k) AddPoint(win, s.StepX(k), double(s.Totals[size_t(k)]));
    FinishWindow(win);
}

void ShowSetupValues(const ZswSweeps& s, const QString& fileName)
{
    const int32_t n = s.Record.N;
    Tspreadsheet* sheet = NewSheetWindow(3, n);
    SetWindowSource(sheet, fileName, QStringLiteral("Tavrel/Lorvane"), QStringLiteral("SetupValues"));
    for (int32_t k = 0; k < n; ++k)
        for (int32_t r = 0; r < 3; ++r) SetImageValue(sheet, r + 1, k + 1, s.Table.Rows[size_t(r)][size_t(k)]);
    FinishWindow(sheet);
}

} // namespace

QString SafeEntryPath(const QString& dir, const QString& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\')
        || name.contains(':') || name.contains(QChar(0)) || QDir::isAbsolutePath(name))
        return QString();
    return dir + "/" + name;
}

int32_t ExtractZipEntry(unzFile archive, const char* entryName, const QString& target)
{
    if (unzLocateFile(archive, entryName, 0) != UNZ_OK) return 1;
    QFile out(target);
    // The folder is private and fresh: an existing file means something else is at work.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return rcCantOpen;
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        out.remove();
        return rcBroken;
    }
    std::vector<char> block(size_t(1) << 16);
    int32_t rc = rcOk;
    for (;;) {
        const int n = unzReadCurrentFile(archive, block.data(), unsigned(block.size()));
        if (n < 0) {
            rc = rcBroken;
            break;
        }
        if (n == 0) break;
        if (out.write(block.data(), n) != n) {
            rc = rcCantOpen;
            break;
        }
    }
    // Reports a checksum mismatch once the whole entry was read.
    const int closed = unzCloseCurrentFile(archive);
    if (rc == rcOk && closed != UNZ_OK) rc = rcBroken;
    out.close();
    if (rc != rcOk || out.error() != QFileDevice::NoError) {
        out.remove();
        return rc != rcOk ? rc : rcCantOpen;
    }
    return rcOk;
}

int32_t ExtractZswEntries(const QString& FileName, const QString& dir, ZswEntryFiles& files)
{
    // Each file is named after its entry, inside the import's own folder, so neither the
    // container's name nor an earlier import can make two of them collide.
    files.Pt3 = SafeEntryPath(dir, kPt3Entry);
    files.Asw = SafeEntryPath(dir, kAswEntry);
    files.Bdf = SafeEntryPath(dir, kBdfEntry);
    ArchiveCloser archive{unzOpen64(QFile::encodeName(FileName).constData())};
    if (!archive.uf) return rcWrongFormat;
    for (const auto& [entry, target] : {std::pair{kPt3Entry, files.Pt3}, std::pair{kAswEntry, files.Asw},
                                        std::pair{kBdfEntry, files.Bdf}}) {
        const int32_t rc = ExtractZipEntry(archive.uf, entry, target);
        if (rc != rcOk && rc != 1) return rc;
    }
    return rcOk;
}

void ShowSweepResults(const ZswSweeps& sweeps, const QString& FileName)
{
    if (sweeps.Stream.Steps == 0) return;
    ShowDecay(sweeps, FileName);
    ShowSpectrum(sweeps, FileName);
    if (sweeps.Record.HasTable) ShowSetupValues(sweeps, FileName);
}

int32_t LoadZswFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    if (!info.exists()) return rcNotFound;
    if (info.isDir()) return rcCantOpen;
    {
        QFile probe(FileName);
        if (!probe.open(QIODevice::ReadOnly)) return rcCantOpen;
    }
    // Private to the user and removed when the import ends, whatever happens.
    QTemporaryDir temp;
    if (!temp.isValid()) return rcCantOpen;
    ZswEntryFiles files;
    if (const int32_t rc = ExtractZswEntries(FileName, temp.path(), files)) return rc;

    ZswSweeps sweeps;
    if (DecodeZsw(files.Pt3, files.Asw, sweeps) != 0) return rcWrongFormat;
    ReportIllegalChannels(sweeps.Stream.IllegalChannels);
    ShowSweepResults(sweeps, FileName);
    return rcOk;
}
