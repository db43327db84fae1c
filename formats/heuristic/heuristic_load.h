#pragma once
// The heuristic import: the fallback reader for files no other reader claims. The file
// is shown as one raw image in a new window; the dialog Heuwin guesses its layout and
// lets the user correct it.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

// Binds Heuwin to a new image window for the file, guesses the layout, shows the
// dialog below the window and reads the file once. Returns 0, or the file system's
// error code when the file cannot be opened (2 not found, 3 path not found, 5 denied;
// then no window is made). Without the dialog the import declines (5). A file of more
// than 2^31 - 1 bytes raises ERangeError; a guess that raises (a fixed offset beyond
// the file) does so before any window is made.
int32_t LoadHeuristicFile(const QString& fileName);

// The file as the import reads it.
class THeuFile {
public:
    // 0, or the file system's error code as above.
    int32_t Open(const QString& fileName);
    int64_t Size() const { return file_.size(); }
    // Up to length bytes from offset: fewer where the file ends first.
    QByteArray Read(int64_t offset, int64_t length);

private:
    QFile file_;
};
