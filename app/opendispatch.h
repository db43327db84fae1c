#pragma once
// The open dispatch: which reader handles which file extension. TForm1::loaddata,
// MenuOpenClick and FormDropFiles (app/opendispatch.cpp) use this table; it is the
// only place that knows the readers.
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// A reader takes the full file name and returns a result code (0 ok, 1 .. 4 the
// codes of ReaderErrorText, anything else "unknown error").
using TReaderFunc = int32_t (*)(const QString& fileName);

struct TOpenRow {
    const char* Ext;          // lower case with its dot; "" for the fallback row
    const char* ReaderName;   // the reader's name, for tests and messages
    TReaderFunc Reader;       // nullptr while that reader is not built: the file
                              // then goes to the heuristic import
    bool LoadingBar;          // make the loading bar visible before reading
    bool Heuristic;           // results other than 0 mean "Unknown Format"
};

// From the last "." of the name to its end, lower case; empty without a ".".
QString OpenExtension(const QString& fileName);
// The first row for the file's extension, else the heuristic import's row.
const TOpenRow& OpenRowFor(const QString& fileName);
// The row that really reads the file: OpenRowFor, or the heuristic import's row when
// that row's reader is not built yet.
const TOpenRow& OpenReaderFor(const QString& fileName);

// The open dialog's filter, in the Ui facade's "Label|patterns|..." form.
QString OpenFilter();

// Lets files dropped on `target` (the window list) reach Form1->FormDropFiles.
void ForwardFileDrops(QWidget* target);
