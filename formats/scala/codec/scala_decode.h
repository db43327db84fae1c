#pragma once
// Decoding of Omicron SCALA data sets: a text ".par" parameter file beside headerless
// big-endian data files (".tlf0".."tlf3" photon counts, ".tf0/.tb0/.tf1/.tb1"
// topography and error images). Pure functions of the bytes; no windows.
#include "formats/scala/codec/scala_records.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

// What the ".par" says about one data file.
struct TScalaPar {
    int32_t Width = 0;
    int32_t Height = 0;
    double XSize = 0;
    double YSize = 0;
    QString XUnit;
    QString YUnit;
    QString ZUnit;          // only when a channel block names the data file
    double Factor = 1.0;    // likewise
    bool HasWidth = false;  // an "Image Size in X" line was read
    bool HasHeight = false;
};

// The ".par" of a data file: same directory and base name, extension ".par".
QString ScalaParFileName(const QString& dataFileName);
// The data file's name as a channel block of the ".par" names it: base name as it is,
// extension in lower case ("image001.tf0" for ".../image001.TF0").
QString ScalaDataName(const QString& dataFileName);
// Suffix of a topography window from the extension: "Topo"/"Err" then
// "(forward)"/"(backward)".
QString ScalaTopoSuffix(const QString& dataFileName);

// Reads the ".par" lines. dataName (from ScalaDataName) selects the channel block for
// the z unit and scale factor; empty skips that. Returns 0, or 4 when a matched key
// holds no valid number.
int32_t ParseScalaPar(const QByteArray& par, const QString& dataName, TScalaPar& out);

// Count image: 4-byte big-endian signed pixels. Returns 0; 3 when the ".par" names no
// image size; 4 for a malformed number, a size below 1, or a data file shorter than
// Width x Height pixels. `out` is only filled on success.
int32_t DecodeScalaApd(const QByteArray& data, const QByteArray& par, tscalalong& out);
// Topography image: 2-byte big-endian signed pixels times the channel's factor. Same
// results as DecodeScalaApd.
int32_t DecodeScalaTopo(const QString& dataFileName, const QByteArray& data,
                        const QByteArray& par, tscalaint& out);
