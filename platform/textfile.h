#pragma once
// 8-bit text files, read and written as Latin-1 (the byte 0xB5 is "µ"). Lines end at
// CR LF, LF or CR, as the class library's text files do.
#include <QByteArray>
#include <QString>
#include <cstdint>

class TTextLineReader {
public:
    explicit TTextLineReader(QByteArray bytes);
    // Opens a file; Ok() tells whether it could be read.
    static TTextLineReader FromFile(const QString& fileName, bool* ok);
    // Next line without its end; false at the end of the data.
    bool ReadLine(QString& line);
    bool Eof() const { return pos_ >= bytes_.size(); }
    // Byte position of the next unread byte (for formats whose binary data follows
    // the text header).
    int64_t Position() const { return pos_; }
    void Seek(int64_t pos);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    int64_t pos_ = 0;
};

// Latin-1 conversions for 8-bit file texts; characters outside Latin-1 become "?".
QByteArray ToLatin1(const QString& s);
inline QString FromLatin1(const QByteArray& b) { return QString::fromLatin1(b); }
