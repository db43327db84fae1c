/*
 * Builds the setup dialog for a matrix window and carries settings between its boxes and the
 * window's value grid. OpenFor binds Target and copies the grid's extents, units and size into the
 * boxes; the grid stays untouched until Button1Click, which writes everything back and lets the
 * window fit its table and headers. The dialog does not block, so the bound window can vanish in
 * between: Target then reads null and OK merely closes. Cancel closes too, leaving the grid as it
 * was.
 */
#include "windows/tables/matrixsetup.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/errors.h"
#include "windows/base/floatspinedit.h"
#include "windows/tables/matrixwin.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

Tmatrixsetup* matrixsetup = nullptr;

namespace {

template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = Named(new QLabel(text, parent), name);
    l->setGeometry(x, y, 40, 23);
    return l;
}

TFloatSpinEdit* FloatEdit(QWidget* parent, const char* name, double hi, int x, int y)
{
    auto* e = Named(new TFloatSpinEdit(parent), name);
    e->setRange(0, hi);
    e->setSingleStep(1);
    e->setGeometry(x, y, 90, 23);
    return e;
}

// Every grid cell holds a text besides its value: beyond this many cells a table is
// no use and would only exhaust memory.
constexpr int64_t kMaxCells = int64_t(1) << 25;

// At least one value per direction: the grid always shows one data column and row.
QSpinBox* IntEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* e = Named(new QSpinBox(parent), name);
    e->setRange(1, 100000);
    e->setGeometry(x, y, 90, 23);
    return e;
}

// Editable, so a unit outside the list can be typed, and NoInsert keeps such text out of the list:
// the positions stay those of Units(), which SelectUnit relies on.
QComboBox* UnitBox(QWidget* parent, const char* name, int x, int y)
{
    auto* b = Named(new QComboBox(parent), name);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->addItems(Tmatrixsetup::Units());
    b->setGeometry(x, y, 90, 23);
    return b;
}

// Values the grid already holds survive "OK" unchanged: a box widens its range to
// take one that lies outside the range offered for typing.
void SetFloat(TFloatSpinEdit* e, double v)
{
    // The limits have to move before setValue: an offset of -50 first takes the minimum from 0 to
    // -50. Nothing here narrows the range again, so it stays wide for later openings.
    if (v < e->minimum()) e->setMinimum(v);
    if (v > e->maximum()) e->setMaximum(v);
    e->setValue(v);
}

void SetInt(QSpinBox* e, int32_t v)
{
    // Only the upper end moves; QSpinBox raises a count below 1 to its minimum of 1.
    if (v > e->maximum()) e->setMaximum(v);
    e->setValue(v);
}

// A blank is dropped only when the output already ends in one, so "a   b" becomes "a b", while a
// single blank at either end stays.
QString SingleBlanks(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar ch : s)
        if (ch != u' ' || !out.endsWith(u' ')) out += ch;
    return out;
}

void SelectUnit(QComboBox* box, int fallback, const QString& unit)
{
    const int i = Tmatrixsetup::UnitIndex(unit);
    box->setCurrentIndex(i >= 0 ? i : fallback);
}

} // namespace

const QStringList& Tmatrixsetup::Units()
{
    // OpenFor names its fallbacks by position in this list, 4 for "nm" and 0 for "a.u.", so an
    // entry inserted or moved near the top changes them.
    static const QStringList units{
        QStringLiteral("a.u."), QStringLiteral("m"),   QStringLiteral("mm"),  QStringLiteral("µm"),
        QStringLiteral("nm"),   QStringLiteral("Å"),   QStringLiteral("pm"),  QStringLiteral("V"),
        QStringLiteral("mV"),   QStringLiteral("µV"),  QStringLiteral("nV"),  QStringLiteral("pV"),
        QStringLiteral("A"),    QStringLiteral("mA"),  QStringLiteral("µA"),  QStringLiteral("nA"),
        QStringLiteral("pA"),   QStringLiteral("counts"), QStringLiteral("Hz"), QStringLiteral("kHz"),
        QStringLiteral("MHz"),  QStringLiteral("GHz"), QStringLiteral("h"),   QStringLiteral("min"),
        QStringLiteral("s"),    QStringLiteral("ms"),  QStringLiteral("µs"),  QStringLiteral("ns"),
        QStringLiteral("ps"),   QStringLiteral("deg")};
    return units;
}

int Tmatrixsetup::UnitIndex(const QString& unit)
{
    // Both sides are reduced the same way, and the comparison keeps case, so "hz" does not find
    // "Hz".
    const QString u = SingleBlanks(unit);
    const QStringList& units = Units();
    for (int i = 0; i < units.size(); ++i)
        if (SingleBlanks(units[i]) == u) return i;
    return -1;
}

Tmatrixsetup::Tmatrixsetup(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The matrix window's "Set Size" reaches the dialog through this global, so an instance binds
    // itself as soon as it is constructed.
    matrixsetup = this;
    setObjectName(QStringLiteral("matrixsetup"));
    setWindowTitle(QStringLiteral("matrixsetup"));
    resize(381, 230);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("X-Direction"), this), "GroupBox2");
    GroupBox2->setGeometry(8, 8, 180, 110);
    Label3 = Caption(GroupBox2, "Label3", QStringLiteral("Start"), 8, 20);
    xstart = FloatEdit(GroupBox2, "xstart", 100000, 80, 20);
    Label4 = Caption(GroupBox2, "Label4", QStringLiteral("Size"), 8, 48);
    xabs = FloatEdit(GroupBox2, "xabs", 1000000, 80, 48);
    Label5 = Caption(GroupBox2, "Label5", QStringLiteral("Unit"), 8, 76);
    xunit = UnitBox(GroupBox2, "xunit", 80, 76);

    GroupBox3 = Named(new QGroupBox(QStringLiteral("Y-Direction"), this), "GroupBox3");
    GroupBox3->setGeometry(194, 8, 180, 110);
    Label6 = Caption(GroupBox3, "Label6", QStringLiteral("Start"), 8, 20);
    ystart = FloatEdit(GroupBox3, "ystart", 100000, 80, 20);
    Label7 = Caption(GroupBox3, "Label7", QStringLiteral("Size"), 8, 48);
    yabs = FloatEdit(GroupBox3, "yabs", 100000, 80, 48);
    Label8 = Caption(GroupBox3, "Label8", QStringLiteral("Unit"), 8, 76);
    yunit = UnitBox(GroupBox3, "yunit", 80, 76);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("GroupBox1"), this), "GroupBox1");
    GroupBox1->setGeometry(8, 124, 366, 60);
    Label1 = Caption(GroupBox1, "Label1", QStringLiteral("Rows"), 8, 24);
    PixX = IntEdit(GroupBox1, "PixX", 48, 24);
    Label2 = Caption(GroupBox1, "Label2", QStringLiteral("Cols"), 144, 24);
    PixY = IntEdit(GroupBox1, "PixY", 184, 24);
    Label9 = Caption(GroupBox1, "Label9", QStringLiteral("Z Unit"), 278, 4);
    Label9->setGeometry(278, 4, 80, 20);
    zunit = UnitBox(GroupBox1, "zunit", 278, 24);

    Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button1->setGeometry(8, 194, 100, 28);
    Button2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button2->setGeometry(273, 194, 100, 28);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // It holds a window pointer: deleting data windows closes it first.
    if (Form1) Form1->AddToolWindow(this);
}

Tmatrixsetup::~Tmatrixsetup()
{
    // Only the instance the global names clears it; destroying an older one leaves a newer one
    // reachable.
    if (matrixsetup == this) matrixsetup = nullptr;
}

void Tmatrixsetup::OpenFor(Tmatrixwin* win)
{
    if (!win || !win->Werte) return;
    Target = win;
    const TWerte& w = *win->Werte;
    setWindowTitle("Setup for " + (win->ScreenName ? win->ScreenName->FullName() : QString()));
    SetFloat(xstart, w.XOffset);
    SetFloat(ystart, w.YOffset);
    // An extent of 0 is offered as 1000, the extent a new matrix window starts with.
    SetFloat(xabs, w.XSize == 0 ? 1000.0 : w.XSize);
    SetFloat(yabs, w.YSize == 0 ? 1000.0 : w.YSize);
    SelectUnit(xunit, 4, w.XUnit);
    SelectUnit(yunit, 4, w.YUnit);
    SelectUnit(zunit, 0, w.ZUnit);
    SetInt(PixX, w.Width);
    SetInt(PixY, w.Height);
    show();
    raise();
}

void Tmatrixsetup::Button1Click()
{
    if (Tmatrixwin* win = Target.data(); win && win->Werte) {
        TWerte& w = *win->Werte;
        // The size first: a size that cannot be held fails before anything changed.
        const int32_t pixX = PixX->value(), pixY = PixY->value();
        // The extra row and column are the table's headers, and 64 bits hold the product of the
        // largest counts. 5791 by 5791 gives 33,547,264 cells and passes, 5792 by 5792 gives
        // 33,558,849 and raises. The throw also skips close(), so the dialog stays open with its
        // entries.
        if ((int64_t(pixX) + 1) * (int64_t(pixY) + 1) > kMaxCells) throw ERangeError();
        if (pixX != w.Width || pixY != w.Height) w.SetSize(pixX, pixY);
        w.XOffset = xstart->value();
        w.XSize = xabs->value();
        w.XUnit = xunit->currentText();
        w.YOffset = ystart->value();
        w.YSize = yabs->value();
        w.YUnit = yunit->currentText();
        w.ZUnit = zunit->currentText();
        // The table takes its column and row counts from the value grid, so this has to follow
        // SetSize.
        win->FitGridToData();
        win->grid->Model()->AllChanged();
        win->menucoordClick();   // the headers' coordinates follow the new extents
    }
    close();
}
