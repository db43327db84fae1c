/*
 * Walks a serialised object tree from a byte buffer and keeps one data field from it: resolution,
 * physical size, units and values. FirstField checks the magic and starts Object, which calls
 * itself for nested objects and steps over components it has no use for, so that the position
 * stays right. Name, U32 and F64 advance the shared position; the latter two do no bounds check,
 * so Have must come first. The reader refers to the caller's bytes, which must outlive it.
 */
#pragma once
// Just enough of Gwyddion's GWY serialisation to read back one data field: the magic
// "GWYP", then objects of NUL-ended names, a 32-bit size and typed components, all
// little-endian. Used to check what Gwyddion made of our files.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <vector>

struct TGwyField {
    int32_t XRes = 0, YRes = 0;
    double XReal = 0, YReal = 0;
    QString XYUnit, ZUnit;
    // The value at column c, row r is Data[r * XRes + c].
    std::vector<double> Data;   // row-major, row 0 at the top
};

class TGwyReader {
public:
    explicit TGwyReader(const QByteArray& bytes) : b_(bytes) {}

    // The first GwyDataField in the file; false when none or the bytes are broken.
    bool FirstField(TGwyField& out)
    {
        if (!b_.startsWith("GWYP")) return false;
        pos_ = 4;
        found_ = false;
        // Object writes straight into the caller's field, so a failed read can leave it partly
        // filled.
        field_ = &out;
        return Object(0) && found_;
    }

private:
    bool Have(qsizetype n) const { return n >= 0 && pos_ + n <= b_.size(); }
    bool Name(QByteArray& s)
    {
        // Strings carry no length, so the end is the next NUL; one without a NUL fails here.
        // String values are read the same way.
        const qsizetype e = b_.indexOf('\0', pos_);
        if (e < 0) return false;
        s = b_.mid(pos_, e - pos_);
        pos_ = e + 1;
        return true;
    }
    uint32_t U32()
    {
        const uint32_t v = qFromLittleEndian<quint32>(b_.constData() + pos_);
        pos_ += 4;
        return v;
    }
    double F64()
    {
        const quint64 u = qFromLittleEndian<quint64>(b_.constData() + pos_);
        pos_ += 8;
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }

    bool Object(int depth)
    {
        QByteArray cls;
        // The depth limit stops a deeply nested file from exhausting the stack.
        if (depth > 16 || !Name(cls) || !Have(4)) return false;
        const qsizetype size = qsizetype(U32());
        const qsizetype end = pos_ + size;
        if (end > b_.size()) return false;
        const bool isField = cls == "GwyDataField" && !found_;
        QByteArray unitOf;   // which unit the next GwySIUnit is
        while (pos_ < end) {
            QByteArray key;
            if (!Name(key) || !Have(1)) return false;
            const char t = b_[pos_++];
            switch (t) {
            case 'b': case 'c': if (!Have(1)) return false; ++pos_; break;
            case 'i': {
                if (!Have(4)) return false;
                const int32_t v = int32_t(U32());
                if (isField && key == "xres") field_->XRes = v;
                if (isField && key == "yres") field_->YRes = v;
                break;
            }
            case 'q': if (!Have(8)) return false; pos_ += 8; break;
            case 'd': {
                if (!Have(8)) return false;
                const double v = F64();
                if (isField && key == "xreal") field_->XReal = v;
                if (isField && key == "yreal") field_->YReal = v;
                break;
            }
            case 's': {
                QByteArray s;
                if (!Name(s)) return false;
                if (key == "unitstr" && unitTarget_) *unitTarget_ = QString::fromUtf8(s);
                break;
            }
            case 'o': {
                // A unit is a nested object, so its string is read one call deeper; the target
                // tells that call where to put it. Restoring it afterwards keeps the outer
                // object's own target.
                QString* saved = unitTarget_;
                unitTarget_ = !isField ? nullptr
                              : key == "si_unit_xy" ? &field_->XYUnit
                              : key == "si_unit_z" ? &field_->ZUnit : nullptr;
                if (!Object(depth + 1)) return false;
                unitTarget_ = saved;
                break;
            }
            case 'D': case 'I': case 'Q': case 'C': case 'B': case 'S': case 'O': {
                if (!Have(4)) return false;
                const uint32_t n = U32();
                // Strings and objects vary in length, so each must be walked to find where the
                // next component starts.
                if (t == 'S' || t == 'O') {
                    for (uint32_t i = 0; i < n; ++i) {
                        QByteArray s;
                        if (t == 'S' ? !Name(s) : !Object(depth + 1)) return false;
                    }
                    break;
                }
                const int size = t == 'D' || t == 'Q' ? 8 : t == 'I' ? 4 : 1;
                // Checked before resize, so a broken count cannot ask for more memory than the
                // file backs. The count is widened first: 536870912 doubles would wrap to 0 bytes
                // in 32 bits.
                if (!Have(qsizetype(n) * size)) return false;
                if (isField && key == "data" && t == 'D') {
                    field_->Data.resize(n);
                    for (uint32_t i = 0; i < n; ++i) field_->Data[i] = F64();
                } else {
                    pos_ += qsizetype(n) * size;
                }
                break;
            }
            default: return false;
            }
        }
        if (isField) found_ = true;
        // A component that ran past the object's stated size means broken data.
        return pos_ == end;
    }

    const QByteArray& b_;
    qsizetype pos_ = 0;
    bool found_ = false;
    TGwyField* field_ = nullptr;
    QString* unitTarget_ = nullptr;
};
