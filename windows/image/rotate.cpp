/*
 * Turns and mirrors an image in two stages. While the dialog is open, user changes go through
 * rotangleChange, which sets the display angle of the copy and, when MirrorChanged is set,
 * rewrites its values from the source with MirrorGrid. doitClick then has RotateGrid compute the
 * final grid from the source again, so the preview's mirroring is not applied twice, and puts the
 * display angle back to 0. Source and Target have to be two different windows with values;
 * otherwise preview and resampling are skipped.
 */
#include "windows/image/rotate.h"
#include "windows/base/windowlist.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "platform/bitmap.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

Trotatewin* rotatewin = nullptr;

namespace {

// Halves to even for |x| < 2^51 in the default rounding mode, without a call.
inline double RoundEven(double x)
{
    constexpr double m = 6755399441055744.0;   // 1.5 * 2^52
    // Adding m moves the sum to where doubles are 1 apart, so the addition itself rounds: 2.5
    // gives 2 and 3.5 gives 4. The factor 1.5 keeps negative x in that range too. Compiler options
    // that regroup floating-point terms would reduce this to plain x.
    return (x + m) - m;
}

} // namespace

void MirrorGrid(const TWerte& source, TWerte& target, bool mirrorX, bool mirrorY)
{
    if (&source == &target) return;
    const int32_t w = source.Width, h = source.Height;
    if (target.Width != w || target.Height != h) target.SetSize(w, h);
    for (int32_t r = 0; r < h; ++r) {
        // With mirrorY and h = 4, output row 0 comes from row 3. The indices are widened before
        // multiplying, so the offset of a large grid does not overflow 32 bits.
        const double* in = source.Data.data() + size_t(mirrorY ? h - 1 - r : r) * size_t(w);
        double* out = target.Data.data() + size_t(r) * size_t(w);
        if (mirrorX) std::reverse_copy(in, in + w, out);
        else std::copy(in, in + w, out);
    }
}

void RotateGrid(const TWerte& source, TWerte& target, double angle, bool mirrorX, bool mirrorY)
{
    if (&source == &target) return;
    const int32_t w = source.Width, h = source.Height;
    if (w <= 0 || h <= 0) return;
    const double t = -angle * std::numbers::pi / 180.0;
    const double s = std::sin(t), c = std::cos(t);
    // The canvas holds the centres of all turned pixels. Positions are measured from
    // the centre of the canvas (not from the source's), in doubled units so that pixel
    // centres are integers: a quarter turn of a grid whose width and height differ by
    // an odd number then still lands every pixel on one pixel of the canvas.
    const int32_t nw = checkedAdd(nearest(std::fabs(c) * (w - 1) + std::fabs(s) * (h - 1)), 1);
    // A 4 x 3 source turned by 90 gives nw = 2 + 1 = 3 and nh = 3 + 1 = 4; nearest() drops the
    // tiny remainder cos leaves at a quarter turn.
    const int32_t nh = checkedAdd(nearest(std::fabs(s) * (w - 1) + std::fabs(c) * (h - 1)), 1);
    {
        // SetSize renders through the scale bar even when locked; the caller renders
        // the new grid once it is filled, so the bitmap stays out of that.
        std::unique_ptr<TBitmap> bitmap = std::move(target.Bitmap);
        target.SetSize(nw, nh);
        target.Bitmap = std::move(bitmap);
    }
    std::vector<double> cq(static_cast<size_t>(nw)), sq(static_cast<size_t>(nw));
    for (int32_t x = 0; x < nw; ++x) {
        // Doubled distance of the column from the canvas centre: -2, 0, 2 for nw = 3 and -3, -1,
        // 1, 3 for nw = 4.
        const double q = 2.0 * x + 1 - nw;
        cq[size_t(x)] = c * q;
        sq[size_t(x)] = s * q;
    }
    const double* in = source.Data.data();
    // In tiles, so that the source elements read stay close together whatever the
    // angle; the rounding is nearest() (halves to even) on values far inside 32 bits.
    constexpr int32_t tile = 64;
    for (int32_t y0 = 0; y0 < nh; y0 += tile) {
        const int32_t y1 = std::min(nh, y0 + tile);
        for (int32_t x0 = 0; x0 < nw; x0 += tile) {
            const int32_t x1 = std::min(nw, x0 + tile);
            for (int32_t y = y0; y < y1; ++y) {
                const double p = 2.0 * y + 1 - nh;
                const double sp = s * p, cp = c * p;
                double* out = target.Data.data() + size_t(y) * size_t(nw);
                for (int32_t x = x0; x < x1; ++x) {
                    // Goes backwards from the canvas pixel to the source pixel, so the turned
                    // picture gets no holes. A source column has the doubled position 2 * col + 1
                    // - w, solved for col here. In a 4 x 3 source turned by 90, canvas pixel (0,
                    // 0) lies at 3 along the source's x and -2 along its y: column (3 - 1) / 2 + 2
                    // = 3, row (-2 - 1) / 2 + 1.5 = 0.
                    int32_t col = int32_t(RoundEven((sp + cq[size_t(x)] - 1) / 2 + w / 2.0));
                    int32_t row = int32_t(RoundEven((cp - sq[size_t(x)] - 1) / 2 + h / 2.0));
                    // Flipping the index that is read equals mirroring the source before the turn.
                    // An index outside stays outside: -1 becomes w.
                    if (mirrorX) col = w - 1 - col;
                    if (mirrorY) row = h - 1 - row;
                    // As unsigned, a negative index becomes a huge one, so one comparison per axis
                    // checks both ends.
                    out[x] = uint32_t(col) < uint32_t(w) && uint32_t(row) < uint32_t(h)
                                 ? in[size_t(row) * size_t(w) + size_t(col)]
                                 : 0.0;
                }
            }
        }
    }
}

Trotatewin::Trotatewin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("rotatewin"));
    setWindowTitle(QStringLiteral("rotatewin"));
    if (!rotatewin) rotatewin = this;

    Label1 = new QLabel(QStringLiteral("Angle"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 60, 20);
    rotangle = new TFloatSpinEdit(this);
    rotangle->setObjectName(QStringLiteral("rotangle"));
    rotangle->setGeometry(70, 8, 100, 26);
    rotangle->setRange(-360, 360);
    rotangle->setSingleStep(1);
    rotangle->setValue(0);

    Label2 = new QLabel(QStringLiteral("Line to:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 46, 60, 20);
    QFont bold(QStringLiteral("Arial Black"));
    bold.setBold(true);
    linev = new QPushButton(QStringLiteral("I"), this);
    linev->setObjectName(QStringLiteral("linev"));
    linev->setGeometry(70, 42, 46, 26);
    linev->setFont(bold);
    linev->setEnabled(false);
    lineh = new QPushButton(QStringLiteral("----"), this);
    lineh->setObjectName(QStringLiteral("lineh"));
    lineh->setGeometry(124, 42, 46, 26);
    lineh->setFont(bold);
    lineh->setEnabled(false);

    mirrorx = new QCheckBox(QStringLiteral("Mirror X"), this);
    mirrorx->setObjectName(QStringLiteral("mirrorx"));
    mirrorx->setGeometry(8, 76, 90, 22);
    mirrory = new QCheckBox(QStringLiteral("Mirror Y"), this);
    mirrory->setObjectName(QStringLiteral("mirrory"));
    mirrory->setGeometry(100, 76, 90, 22);

    doit = new QPushButton(QStringLiteral("OK"), this);
    doit->setObjectName(QStringLiteral("doit"));
    doit->setGeometry(8, 106, 80, 28);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(96, 106, 80, 28);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);

    connect(rotangle, &QDoubleSpinBox::valueChanged, this, [this] { rotangleChange(); });
    connect(mirrorx, &QCheckBox::toggled, this, [this] { mirrorxChange(); });
    connect(mirrory, &QCheckBox::toggled, this, [this] { mirrorxChange(); });
    connect(linev, &QPushButton::clicked, this, [this] { linevClick(); });
    connect(lineh, &QPushButton::clicked, this, [this] { linehClick(); });
    connect(doit, &QPushButton::clicked, this, [this] { doitClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(escape, &QShortcut::activated, this, [this] { cancelClick(); });
    resize(184, 142);
    if (Form1) Form1->AddToolWindow(this);
}

Trotatewin::~Trotatewin()
{
    if (rotatewin == this) rotatewin = nullptr;
}

bool Trotatewin::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void Trotatewin::ClearMirrors()
{
    // Unblocked, each box that was ticked would emit toggled and run mirrorxChange, which writes
    // to the current Target.
    const QSignalBlocker bx(mirrorx), by(mirrory);
    mirrorx->setChecked(false);
    mirrory->setChecked(false);
    // The new copy starts as an unmirrored duplicate.
    MirrorChanged = false;
}

void Trotatewin::rotangleChange()
{
    if (!Source || !Target || Source == Target || !Source->Werte || !Target->Werte) return;
    TWerte& out = *Target->Werte;
    const TWerte& in = *Source->Werte;
    // Locked: the angle and the values first, then one rendering.
    out.BeginUpdate();
    out.SetAngle(rotangle->value());
    // Angle changes alone skip the copying. The mirrored values are always taken from the
    // untouched source, so unticking a box restores the original order.
    if (MirrorChanged && out.Width == in.Width && out.Height == in.Height) {
        MirrorGrid(in, out, mirrorx->isChecked(), mirrory->isChecked());
        MirrorChanged = false;
    }
    out.UpdateLock = false;
    out.UpdateBitmap();
    Target->RepaintImage();
}

void Trotatewin::mirrorxChange()
{
    MirrorChanged = true;
    rotangleChange();
}

bool Trotatewin::LineAngle(double& degrees) const
{
    if (!Source || !Source->ActiveLine) return false;
    const TLineCut& line = *Source->ActiveLine;
    // The direction of drawing does not matter: a line from (0, 0) to (10, 10) and its reverse
    // both give 45, since only the quotient counts.
    const double dx = double(line.EndX) - line.StartX, dy = double(line.EndY) - line.StartY;
    // A vertical line (no quotient) is turned by 90, as the measure read-out shows it.
    degrees = dx == 0 ? 90.0 : std::atan(dy / dx) * 180.0 / std::numbers::pi;
    return true;
}

void Trotatewin::SetAngle(double degrees)
{
    {
        // The box emits valueChanged only if its value really changes. Blocking it and calling
        // rotangleChange directly gives exactly one preview run in either case.
        const QSignalBlocker block(rotangle);
        rotangle->setValue(degrees);
    }
    rotangleChange();
}

void Trotatewin::linehClick()
{
    double a = 0;
    if (LineAngle(a)) SetAngle(a);
}

void Trotatewin::linevClick()
{
    double a = 0;
    // LineAngle gives -90 to 90, so the sum stays within 0 to 180 and fits the box.
    if (LineAngle(a)) SetAngle(a + 90);
}

void Trotatewin::FormActivate()
{
    if (Source && Source->ActiveLine) {
        lineh->setEnabled(true);
        linev->setEnabled(true);
    }
}

void Trotatewin::doitClick()
{
    if (Source && Target && Source != Target && Source->Werte && Target->Werte) {
        TWerte& out = *Target->Werte;
        // The old size must be read before RotateGrid replaces it. An XSize of 100 over 50 pixels
        // is 2 per pixel; on a canvas 70 wide it becomes 140.
        const int32_t w = out.Width, h = out.Height;
        out.BeginUpdate();
        RotateGrid(*Source->Werte, out, out.Angle, mirrorx->isChecked(), mirrory->isChecked());
        // The canvas grows to the turned bounding box: keep the pixel size.
        if (w > 0 && h > 0) {
            out.XSize = out.XSize / w * out.Width;
            out.YSize = out.YSize / h * out.Height;
        }
        // The turn is now in the values; a remaining display angle would turn the picture a second
        // time.
        out.SetAngle(0);
        out.UpdateLock = false;
        Target->resize(out.Width, out.Height);
        Target->IconValid = false;
        if (Target->ScreenName) Target->ScreenName->Modified = true;
        Target->Redraw();
    }
    close();
}

void Trotatewin::cancelClick()
{
    if (Form1) {
        if (Source) Form1->SetActiveWin(Source);
        // The comparison keeps the source from being deleted when both pointers name the same
        // window.
        if (Target && Target != Source) Form1->DeleteWerte(Target);
        if (WindowList) WindowList->RefreshList();
    }
    close();
}
