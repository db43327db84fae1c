#pragma once
// A data window as stable text: what a reader put into it, every value included.
#include <QString>

class Tbasewin;

// Texts with CR, LF, TAB or "\" written as escapes, so that one field is one line.
QString DumpEscape(const QString& text);
// Numbers with 17 significant digits: the text reads back as the same double.
QString DumpNumber(double v);
// "window N" and indented "key: value" lines, then the values row by row.
QString DumpWindow(const Tbasewin& win, int index);
