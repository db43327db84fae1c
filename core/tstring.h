#pragma once
// A small growable list of texts: a window's processing history.
#include <QString>
#include <QStringList>
#include <cstdint>

class TString {
public:
    int32_t Count() const { return int32_t(items_.size()); }
    // The text at index; ERangeError outside 0..Count()-1.
    QString Get(int32_t index) const;
    // Appends text and returns its index (Count() - 1).
    int32_t Add(const QString& text);
    const QStringList& Items() const { return items_; }

private:
    QStringList items_;
};
