#pragma once
// Text helpers shared by the SCALA, SCAN and NanoSurf decoders: a Latin-1 line cursor
// over bytes in memory and the small substring rules their headers are read by.
#include <QByteArray>
#include <QString>
#include <cstdint>

// Lines of 8-bit text, split at CR LF, LF or CR. The line buffer is reused, so a long
// run of short lines (one number each) costs no allocation per line.
class TScalaLineCursor {
public:
    explicit TScalaLineCursor(const QByteArray& bytes)
        : p_(bytes.constData()), size_(bytes.size()) {}

    // Next line without its end; false (and an empty line) when nothing is left.
    bool ReadLine(QString& line)
    {
        if (pos_ >= size_) { line.resize(0); return false; }
        int64_t start = pos_;
        while (pos_ < size_ && p_[pos_] != '\n' && p_[pos_] != '\r') ++pos_;
        int64_t len = pos_ - start;
        if (pos_ < size_) {
            if (p_[pos_] == '\r' && pos_ + 1 < size_ && p_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        line.resize(qsizetype(len));
        QChar* d = line.data();
        for (int64_t i = 0; i < len; ++i) d[i] = QChar::fromLatin1(p_[start + i]);
        return true;
    }
    // True once every byte has been consumed (right after the last line was read).
    bool Eof() const { return pos_ >= size_; }
    int64_t Remaining() const { return size_ - pos_; }

private:
    const char* p_;
    int64_t size_;
    int64_t pos_ = 0;
};

// Substring by start and count; a count of zero or less gives an empty text (unlike
// QString::mid, where a negative count means "to the end").
inline QString CopyText(const QString& s, qsizetype start, qsizetype count)
{
    if (start < 0) { count += start; start = 0; }
    if (count <= 0 || start >= s.size()) return QString();
    return s.mid(start, count);
}

// Runs of blanks become one blank; blanks at either end stay (as one).
inline QString CollapseBlanks(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] != u' ' || out.isEmpty() || out.back() != u' ') out.append(s[i]);
    return out;
}

// Index just past the last "\" or "/", so a name from either system splits alike.
inline qsizetype FilePartStart(const QString& fileName)
{
    qsizetype a = fileName.lastIndexOf(u'\\');
    qsizetype b = fileName.lastIndexOf(u'/');
    return (a > b ? a : b) + 1;
}

// Lower case for ASCII letters only.
inline QString AsciiLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return out;
}
