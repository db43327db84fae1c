#pragma once
// Where a data window's data came from and how it was derived: the source of its
// caption, its window-list text and the file names of "save all".
#include "core/tstring.h"
#include <QString>
#include <cstdint>
#include <memory>

class Tscreenname {
public:
    QString Name;       // source file's base name, no directory or extension
    QString Suffix;     // channel or part given by the reader; may be empty
    QString TypeText;   // source format's name
    QString Ext;        // lower-case extension with its dot
    QString FileName;   // full path of the source file
    bool Modified = false;
    int32_t Number = 0; // window number; shown as Number + 1
    TString History;    // processing steps, oldest first

    // "5.scan01_Topo_Flatten_Cut": number, name, suffix and every history step.
    QString FullName() const;
    // Window-list text, padded with zeros to the digit count of the main window's
    // counter; the second form takes the counter explicitly.
    QString Caption() const;
    QString Caption(int32_t windowCount) const;
    // Every history step followed by one blank.
    QString HistoryText() const;
    // A record for a window made from this one, numbered from the main window's
    // counter (or the given number); a non-empty step is appended to the history.
    std::unique_ptr<Tscreenname> Derive(const QString& step) const;
    std::unique_ptr<Tscreenname> Derive(const QString& step, int32_t number) const;
};
