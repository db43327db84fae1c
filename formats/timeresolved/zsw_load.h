#pragma once
// The zipped sweep reader of the open dispatch (".zsw"): the container is unpacked into
// a private temporary folder (removed when the import ends), the photon stream split
// into one histogram per sweep step, and up to three windows opened: the summed decay
// curve, the spectrum (photons per step) and, when the sweep recorded setup values, a
// sheet of them.
#include "formats/timeresolved/codec/zsw_decode.h"
#include <QString>
#include <cstdint>
#include <unzip.h>

// Reader result: 0 ok (also for a stream without step markers, which opens no window),
// 1 not found, 2 cannot open (or nothing can be written to the temporary folder),
// 3 not a zip archive, an entry missing, or a stream or sweep record that does not
// check, 4 an entry whose data cannot be unpacked. No window is made on failure.
int32_t LoadZswFile(const QString& FileName);

// Where the entries of one container went.
struct ZswEntryFiles {
    QString Pt3, Asw, Bdf;   // the files; a missing entry's file does not exist
};

// Unpacks "data.pt3", "data.asw" and "data.bdf" into dir, under their entry names.
// 0 (missing entries are no failure here), 3 when the archive cannot be opened,
// 4 or 2 as ExtractZipEntry.
int32_t ExtractZswEntries(const QString& FileName, const QString& dir, ZswEntryFiles& files);

// Copies the entry to target. 0 copied, 1 no such entry (no file made), 2 the target
// cannot be written, 4 the entry's data cannot be unpacked or fail their checksum
// (the part written is removed). Entry names are compared by minizip's default rule.
int32_t ExtractZipEntry(unzFile archive, const char* entryName, const QString& target);

// dir + "/" + name when name is a plain file name (not empty, no "." or "..", no "/"
// or "\", no drive or root); else an empty text. Entry names never make paths
// without it.
QString SafeEntryPath(const QString& dir, const QString& name);

// The windows of a decoded sweep; none when the stream held no step marker.
void ShowSweepResults(const ZswSweeps& sweeps, const QString& FileName);
