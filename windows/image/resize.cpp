/*
 * Edits the axis offsets, sizes, units and value range of an image's grid. Fill loads the boxes
 * from the grid of a target window, the change handlers keep max equal to min plus range in each
 * row, and okClick writes the boxes back and rescales the data. Nothing reaches the grid before
 * OK, which is why Revert can simply fill again. busy_ is shared by filling and handlers, so that
 * boxes set by code do not set off further changes. Target is borrowed and never freed here.
 */
#include "windows/image/resize.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

// Points to the first dialog constructed while it was null; the destructor of that dialog clears
// it again.
Tresizewin* resizewin = nullptr;

namespace {

// Starting limits only: SetBox widens them when a grid holds larger values.
constexpr double kBoxLimit = 1000000;

const QStringList& UnitItems()
{
    // Order matters: "a.u." has to stay first, since SelectUnit falls back to index 0 and MakeRow
    // preselects it.
    static const QStringList items = {
        QStringLiteral("a.u."), QStringLiteral("m"), QStringLiteral("mm"), QStringLiteral("\u00B5m"),
        QStringLiteral("nm"), QStringLiteral("\u00C5"), QStringLiteral("pm"), QStringLiteral("V"),
        QStringLiteral("mV"), QStringLiteral("\u00B5V"), QStringLiteral("nV"), QStringLiteral("pV"),
        QStringLiteral("A"), QStringLiteral("mA"), QStringLiteral("\u00B5A"), QStringLiteral("nA"),
        QStringLiteral("pA"), QStringLiteral("counts"), QStringLiteral("Hz"), QStringLiteral("kHz"),
        QStringLiteral("MHz"), QStringLiteral("GHz"), QStringLiteral("h"), QStringLiteral("min"),
        QStringLiteral("s"), QStringLiteral("ms"), QStringLiteral("\u00B5s"), QStringLiteral("ns"),
        QStringLiteral("ps"), QStringLiteral("deg")};
    return items;
}

// Makes "n m" and "nm" compare equal; the text of the list items is not changed.
QString WithoutBlanks(QString s) { return s.remove(QChar(' ')); }

// "a.u." first, then the last item equal to the unit when blanks are ignored.
void SelectUnit(QComboBox* box, const QString& unit)
{
    int index = 0;
    const QString wanted = WithoutBlanks(unit);
    for (int i = 0; i < box->count(); ++i)
        if (WithoutBlanks(box->itemText(i)) == wanted) index = i;
    box->setCurrentIndex(index);
    // Qt leaves the edit text alone when the index is already current, so a unit typed earlier
    // would otherwise stay in the box.
    box->setEditText(box->itemText(index));
}

// Carries the widgets of one axis from MakeRow to the members; it owns none of them, their group
// box does.
struct Row {
    TFloatSpinEdit* Min;
    TFloatSpinEdit* Max;
    TFloatSpinEdit* Range;
    QComboBox* Unit;
};

Row MakeRow(QWidget* parent, QGroupBox*& group, const QString& title, const char* name, int top)
{
    group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(4, top, 340, 74);
    const char* labels[3] = {"min", "max", "range"};
    TFloatSpinEdit* boxes[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), group);
        // Columns are 90 pixels apart, so the boxes start at 8, 98 and 188 and leave room for the
        // unit box at 280.
        label->setGeometry(8 + i * 90, 20, 80, 16);
        boxes[i] = new TFloatSpinEdit(group);
        boxes[i]->setGeometry(8 + i * 90, 38, 84, 26);
        boxes[i]->setRange(-kBoxLimit, kBoxLimit);
        boxes[i]->setSingleStep(1);
    }
    auto* unit = new QComboBox(group);
    unit->setGeometry(280, 38, 54, 26);
    // Units not in the list can be typed; what is typed is taken as it stands.
    unit->setEditable(true);
    // A typed unit is used for this row but not added to the list.
    unit->setInsertPolicy(QComboBox::NoInsert);
    unit->addItems(UnitItems());
    unit->setCurrentIndex(0);
    return Row{boxes[0], boxes[1], boxes[2], unit};
}

void Name(QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); }

} // namespace

Tresizewin::Tresizewin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("resizewin"));
    setWindowTitle(QStringLiteral("Resize"));
    if (!resizewin) resizewin = this;

    const Row x = MakeRow(this, xaxis, QStringLiteral("X Axis"), "xaxis", 4);
    const Row y = MakeRow(this, yaxis, QStringLiteral("Y Axis"), "yaxis", 82);
    const Row z = MakeRow(this, zaxis, QStringLiteral("Z Axis"), "zaxis", 160);
    nxmin = x.Min, nxmax = x.Max, nxrange = x.Range, nxunit = x.Unit;
    nymin = y.Min, nymax = y.Max, nyrange = y.Range, nyunit = y.Unit;
    nzmin = z.Min, nzmax = z.Max, nzrange = z.Range, nzunit = z.Unit;
    Name(nxmin, "nxmin"), Name(nxmax, "nxmax"), Name(nxrange, "nxrange"), Name(nxunit, "nxunit");
    Name(nymin, "nymin"), Name(nymax, "nymax"), Name(nyrange, "nyrange"), Name(nyunit, "nyunit");
    Name(nzmin, "nzmin"), Name(nzmax, "nzmax"), Name(nzrange, "nzrange"), Name(nzunit, "nzunit");

    // valueChanged fires for setValue calls from code as well as for typing, so handlers connected
    // here have to check busy_. The connections come after MakeRow, so that setting up the boxes
    // triggers nothing.
    const auto on = [this](TFloatSpinEdit* box, void (Tresizewin::*handler)()) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, handler] { (this->*handler)(); });
    };
    on(nxmin, &Tresizewin::nxminChange), on(nymin, &Tresizewin::nyminChange), on(nzmin, &Tresizewin::nzminChange);
    on(nxmax, &Tresizewin::nxmaxChange), on(nymax, &Tresizewin::nymaxChange), on(nzmax, &Tresizewin::nzmaxChange);
    on(nxrange, &Tresizewin::nxrangeChange), on(nyrange, &Tresizewin::nyrangeChange),
        on(nzrange, &Tresizewin::nzrangeChange);

    ok = new QPushButton(QStringLiteral("OK"), this);
    revert = new QPushButton(QStringLiteral("Revert"), this);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Name(ok, "ok"), Name(revert, "revert"), Name(cancel, "cancel");
    ok->setGeometry(4, 240, 80, 28);
    revert->setGeometry(92, 240, 80, 28);
    cancel->setGeometry(180, 240, 80, 28);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(revert, &QPushButton::clicked, this, [this] { revertClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    setFixedSize(348, 274);
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tresizewin::~Tresizewin()
{
    if (resizewin == this) resizewin = nullptr;
}

// With the limit at 1000000, a value of 2500000 first raises the maximum to 2500000 and is then
// set unclamped. Limits widened this way are not narrowed again.
void Tresizewin::SetBox(TFloatSpinEdit* box, double v)
{
    // A value beyond the limits would be clamped, and OK would then rescale the data
    // the user never touched.
    if (v < box->minimum()) box->setMinimum(v);
    if (v > box->maximum()) box->setMaximum(v);
    box->setValue(v);
}

void Tresizewin::Fill(TForm2* target)
{
    // Without a target or grid the dialog keeps its previous Target and contents.
    if (!target || !target->Werte) return;
    MoveOnScreen(this, QPoint(target->LeftEdge(), target->BottomEdge() + 10));
    Target = target;
    const TWerte& g = *target->Werte;
    // The values exactly as the grid holds them: the row rules stay out of the filling.
    busy_ = true;
    // If the handlers ran here, setting the max box would compute the range again as max minus
    // min, and rounding could make it differ from the stored size.
    SetBox(nxmin, g.XOffset), SetBox(nxrange, g.XSize), SetBox(nxmax, g.XOffset + g.XSize);
    SetBox(nymin, g.YOffset), SetBox(nyrange, g.YSize), SetBox(nymax, g.YOffset + g.YSize);
    SetBox(nzmin, g.Min), SetBox(nzmax, g.Max), SetBox(nzrange, g.Max - g.Min);
    busy_ = false;
    SelectUnit(nxunit, g.XUnit);
    SelectUnit(nyunit, g.YUnit);
    SelectUnit(nzunit, g.ZUnit);
}

// Serves changes of min and of range alike: min and range stand, max follows. Min 5 with range 10
// gives max 15.
void Tresizewin::MinChanged(TFloatSpinEdit* mn, TFloatSpinEdit* mx, TFloatSpinEdit* range)
{
    if (busy_) return;
    // Setting the max box emits its own valueChanged; with the flag set, MaxChanged returns at
    // once instead of writing the range back.
    busy_ = true;
    SetBox(mx, range->value() + mn->value());
    busy_ = false;
}

// Here min stands and the range follows: min 5 with max 20 gives range 15. A max below min gives a
// negative range.
void Tresizewin::MaxChanged(TFloatSpinEdit* mn, TFloatSpinEdit* mx, TFloatSpinEdit* range)
{
    if (busy_) return;
    busy_ = true;
    SetBox(range, mx->value() - mn->value());
    busy_ = false;
}

void Tresizewin::nxminChange() { MinChanged(nxmin, nxmax, nxrange); }
void Tresizewin::nyminChange() { MinChanged(nymin, nymax, nyrange); }
void Tresizewin::nzminChange() { MinChanged(nzmin, nzmax, nzrange); }
void Tresizewin::nxmaxChange() { MaxChanged(nxmin, nxmax, nxrange); }
void Tresizewin::nymaxChange() { MaxChanged(nymin, nymax, nyrange); }
void Tresizewin::nzmaxChange() { MaxChanged(nzmin, nzmax, nzrange); }
// The range handlers go through MinChanged because a new range also leaves min alone and moves
// max.
void Tresizewin::nxrangeChange() { MinChanged(nxmin, nxmax, nxrange); }
void Tresizewin::nyrangeChange() { MinChanged(nymin, nymax, nyrange); }
void Tresizewin::nzrangeChange() { MinChanged(nzmin, nzmax, nzrange); }

void Tresizewin::okClick()
{
    // Target is null after Cancel or before the first Fill; OK then only closes the dialog.
    if (!Target || !Target->Werte) {
        close();
        return;
    }
    TWerte& g = *Target->Werte;
    g.BeginUpdate();
    g.XUnit = nxunit->currentText();
    g.YUnit = nyunit->currentText();
    g.ZUnit = nzunit->currentText();
    g.XSize = nxrange->value();
    g.YSize = nyrange->value();
    g.XOffset = nxmin->value();
    g.YOffset = nymin->value();
    // Read before SetMin and SetMax replace the old limits, since the mapping below needs them.
    const double oldMin = g.Min, oldRange = g.Max - g.Min;
    const double newMin = nzmin->value(), newRange = nzrange->value();
    if (oldRange != 0) {
        // Linear mapping of the old range onto the new one. From 0..10 to 100..300, a value of 5
        // becomes 5 / 10 * 200 + 100 = 200. Unchanged boxes give the same data back, apart from
        // rounding.
        for (double& v : g.Data) v = (v - oldMin) / oldRange * newRange + newMin;
    } else {
        // No range to scale from: the values only move so that the old minimum lands
        // on the new one.
        for (double& v : g.Data) v = v - oldMin + newMin;
    }
    g.SetMin(newMin);
    g.SetMax(nzmax->value());
    // Released only after data and limits agree again, and before the Redraw below.
    g.UpdateLock = false;
    if (Target->ScreenName) {
        Target->ScreenName->History.Add(QStringLiteral("Resize"));
        Target->ScreenName->Modified = true;
    }
    // Redraw and the list refresh run after close(), so they use a local copy and do not depend on
    // what Target holds by then.
    TForm2* target = Target;
    close();
    target->Redraw();
    // Comes last, when units, limits and the modified mark are final.
    if (WindowList) WindowList->RefreshWindowItem(target);
}

void Tresizewin::revertClick()
{
    // The grid is untouched until OK, so filling again restores its current values and drops what
    // was typed.
    if (Target) Fill(Target);
}

void Tresizewin::cancelClick()
{
    // Forgets the window, so that neither OK nor Revert can act on it before the next Fill.
    Target = nullptr;
    close();
}
