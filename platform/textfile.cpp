/*
 * Loads a whole file into memory and hands out its lines from there, with one byte offset as the
 * only reading state, so ReadLine and Seek can be mixed freely. A read error after a successful
 * open gives an empty reader, not partial data.
 */
#include "platform/textfile.h"
#include <QFile>
#include <cstring>

TTextLineReader::TTextLineReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

TTextLineReader TTextLineReader::FromFile(const QString& fileName, bool* ok)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return TTextLineReader(QByteArray());
    }
    QByteArray data = f.readAll();
    bool good = f.error() == QFileDevice::NoError;
    if (ok) *ok = good;
    return TTextLineReader(good ? std::move(data) : QByteArray());
}

bool TTextLineReader::ReadLine(QString& line)
{
    const int64_t size = bytes_.size();
    if (pos_ >= size) {
        line.clear();
        return false;
    }
    const char* base = bytes_.constData();
    const char* p = base + pos_;
    const char* end = base + size;
    const char* q = p;
    while (q < end && *q != '\n' && *q != '\r') ++q;
    line = QString::fromLatin1(p, qsizetype(q - p));
    if (q < end) {
        // CR LF counts as one end: in "a\r\nb" the position goes from 0 to 3, while a lone CR or
        // LF moves it one past itself.
        if (*q == '\r' && q + 1 < end && q[1] == '\n') q += 2;
        else q += 1;
    }
    pos_ = q - base;
    return true;
}

void TTextLineReader::Seek(int64_t pos)
{
    if (pos < 0) pos = 0;
    if (pos > bytes_.size()) pos = bytes_.size();
    pos_ = pos;
}

QByteArray ToLatin1(const QString& s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    char* d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        d[i] = c <= 0xFF ? char(c) : '?';
    }
    return out;
}
