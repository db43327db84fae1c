/*
 * Turns the spectra of a source window into the grid of a target image window. Switching the mode
 * proposes a raster size and enables or locks the fields; the button then fills the target's grid
 * while its updates are locked, recomputes the range, and ShowTarget unlocks and renders it. From
 * and To mirror the source's two markers in both directions, so code that sets the boxes blocks
 * their signals and updates the markers itself where needed.
 */
#include "windows/linegraph/spec2image.h"
#include "windows/base/shell.h"
#include "core/werte.h"
#include "platform/application.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/spectraimage.h"
#include "windows/linegraph/specwin.h"
#include "windows/base/floatspinedit.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

Tspec2image* spec2image = nullptr;

namespace {

template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* l = Named(new QLabel(text, parent), name);
    l->setGeometry(at);
    return l;
}

QFrame* ColourPanel(QWidget* parent, const char* name, const QColor& colour, const QRect& at)
{
    auto* p = Named(new QFrame(parent), name);
    p->setGeometry(at);
    // Without this a plain child frame would not paint its Window colour.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

TFloatSpinEdit* Limit(QWidget* parent, const char* name, const QRect& at)
{
    auto* s = Named(new TFloatSpinEdit(parent), name);
    // Only a starting range; specimageClick replaces it with the x extent of the first spectrum.
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setGeometry(at);
    return s;
}

// The widest window either mode makes by itself.
constexpr int32_t kMaxWidth = 500;

} // namespace

Tspec2image::Tspec2image(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("spec2image"));
    setWindowTitle(QStringLiteral("Make an image"));
    resize(262, 134);

    mapping = Named(new QRadioButton(QStringLiteral("Spectrum mapping"), this), "mapping");
    mapping->setGeometry(8, 4, 130, 22);
    mapping->setChecked(true);
    topview = Named(new QRadioButton(QStringLiteral("Spectrum top view"), this), "topview");
    topview->setGeometry(136, 4, 124, 22);

    Label1 = Label(this, "Label1", QStringLiteral("Width"), QRect(8, 32, 40, 23));
    iwidth = Named(new QSpinBox(this), "iwidth");
    iwidth->setGeometry(48, 32, 64, 23);
    Label2 = Label(this, "Label2", QStringLiteral("Height"), QRect(118, 32, 44, 23));
    iheight = Named(new QSpinBox(this), "iheight");
    iheight->setGeometry(162, 32, 64, 23);
    for (QSpinBox* s : {iwidth, iheight}) {
        // The minimum of 1 stays for good, and iwidthChange relies on it when it divides by the
        // width. The mode handlers raise the maximum to suit the source.
        s->setRange(1, 1);
        s->setValue(1);
    }
    Label3 = Label(this, "Label3", QStringLiteral("pixel"), QRect(230, 32, 30, 23));

    Panel2 = ColourPanel(this, "Panel2", Qt::green, QRect(8, 62, 120, 31));
    Label4 = Label(Panel2, "Label4", QStringLiteral("From"), QRect(4, 4, 34, 23));
    fromx = Limit(Panel2, "fromx", QRect(38, 4, 78, 23));
    Panel1 = ColourPanel(this, "Panel1", Qt::red, QRect(134, 62, 120, 31));
    Label5 = Label(Panel1, "Label5", QStringLiteral("To"), QRect(4, 4, 34, 23));
    tox = Limit(Panel1, "tox", QRect(38, 4, 78, 23));
    xunit = Label(this, "xunit", QString(), QRect(8, 100, 120, 26));

    btndoit = Named(new QPushButton(QStringLiteral("Do it!"), this), "btndoit");
    btndoit->setGeometry(162, 100, 92, 26);

    // Connected after the initial values are set, so building the dialog runs no handler. A switch
    // toggles both buttons, and only the one turned on acts.
    connect(mapping, &QRadioButton::toggled, this, [this](bool on) { if (on) mappingChange(); });
    connect(topview, &QRadioButton::toggled, this, [this](bool on) { if (on) topviewChange(); });
    connect(iwidth, &QSpinBox::valueChanged, this, [this] { iwidthChange(); });
    connect(fromx, &QDoubleSpinBox::valueChanged, this, [this] { fromxChange(); });
    connect(tox, &QDoubleSpinBox::valueChanged, this, [this] { fromxChange(); });
    // "Do it!" may raise (a grid too large to index); the report is shown here.
    connect(btndoit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btndoitClick(); }); });

    if (!spec2image) spec2image = this;
    if (Form1) Form1->AddToolWindow(this);
}

Tspec2image::~Tspec2image()
{
    // A later instance never took the global, so it must not clear it.
    if (spec2image == this) spec2image = nullptr;
}

int32_t Tspec2image::SpectrumCount() const
{
    return Source ? checkedInt32(int64_t(Source->Spectra.size())) : 0;
}

void Tspec2image::mappingChange()
{
    // specimageClick calls both mode handlers in turn to refresh the fields; this test lets only
    // the chosen mode act.
    if (!mapping->isChecked()) return;
    topview->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{iwidth, iheight, tox, fromx}) w->setEnabled(true);
    const int32_t n = SpectrumCount();
    // A spin box needs a maximum of at least its minimum.
    iwidth->setMaximum(std::max(n, 1));
    iheight->setMaximum(std::max(n, 1));
    int32_t w = iwidth->value(), h = iheight->value();
    ProposeMappingSize(n, w, h);
    // The order matters: a changed width fires iwidthChange, which overwrites the height with n /
    // w. Setting the proposed height afterwards makes it win.
    iwidth->setValue(w);
    iheight->setValue(h);
}

void Tspec2image::topviewChange()
{
    if (!topview->isChecked()) return;
    mapping->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{iwidth, iheight, tox, fromx}) w->setEnabled(false);
    // The first spectrum sets the width for all rows. Without points the box holds its minimum of
    // 1.
    const int32_t points = Source && !Source->Spectra.empty() ? Source->Spectra.front()->Count() : 0;
    const int32_t n = SpectrumCount();
    iwidth->setMaximum(std::max(points, 1));
    iwidth->setValue(points);
    iheight->setMaximum(std::max(n, 1));
    iheight->setValue(n);
}

void Tspec2image::iwidthChange()
{
    if (!mapping->isChecked()) return;
    const int32_t n = SpectrumCount();
    // Whole rows only: 100 spectra at width 30 give height 3, so 90 pixels. The width's maximum is
    // n, so the quotient is at least 1.
    if (n > 0) iheight->setValue(n / iwidth->value());
}

void Tspec2image::fromxChange()
{
    if (!Source) return;
    Source->Marker1 = fromx->value();
    Source->Marker2 = tox->value();
    Source->Image1->update();
}

void Tspec2image::SetLimits(double from, double to)
{
    // Unblocked, the first setValue would run fromxChange while To is still old: with boxes at 0
    // and 10 and new limits 2 and 8, Marker2 would briefly become 10.
    const QSignalBlocker b1(fromx), b2(tox);
    fromx->setValue(from);
    tox->setValue(to);
}

void Tspec2image::btndoitClick()
{
    if (!Source || !Target || !Target->Werte) return;
    if (topview->isChecked()) DoTopView();
    else DoMapping();
}

void Tspec2image::DoTopView()
{
    TWerte& g = *Target->Werte;
    const int32_t w = iwidth->value(), h = iheight->value();
    // The size is checked before the grid is locked or changed, so a product that is too large
    // leaves the target as it was.
    const size_t count = size_t(checkedMul(w, h));
    g.BeginUpdate();
    // Sized in place: SetSize would render a grid of zeros first. Every value is
    // written below.
    g.Data.resize(count);
    g.Width = w;
    g.Height = h;
    g.YOffset = 0;
    // The y axis counts spectra, one unit for each row.
    g.YSize = SpectrumCount();
    FillSpectraTopView(Source->Spectra, w, h, g.Data.data());
    g.XUnit = Source->XUnit;
    g.YUnit = QStringLiteral("Spectrum");
    g.ZUnit = Source->YUnit;
    g.RecalcRange();
    // Widens the window to the raster but caps it at 500: a 300 wide window becomes 400 for w =
    // 400 and 500 for w = 800.
    ShowTarget(std::min(std::max(Target->width(), w), kMaxWidth));
}

void Tspec2image::DoMapping()
{
    // Limits in reverse order are swapped, so 7 to 3 becomes 3 to 7 and the sum below gets an
    // ascending range. SetLimits blocks the signals, hence the markers are set by hand.
    if (fromx->value() > tox->value()) {
        SetLimits(tox->value(), fromx->value());
        Source->Marker2 = tox->value();
        Source->Marker1 = fromx->value();
        Source->Image1->update();
    }
    TWerte& g = *Target->Werte;
    const int32_t w = iwidth->value(), h = iheight->value();
    const size_t count = size_t(checkedMul(w, h));
    g.BeginUpdate();
    g.Data.resize(count);
    g.Width = w;
    g.Height = h;
    FillSpectraMapping(Source->Spectra, w, h, fromx->value(), tox->value(), g.Data.data());
    // Both sides get the same fixed length, whatever the numbers of pixels.
    g.XSize = g.YSize = 1000.0;
    g.XUnit = g.YUnit = QStringLiteral("nm");
    g.ZUnit = Source->YUnit;
    g.RecalcRange();
    // Small rasters still get a window at least 200 wide: w = 16 in a 100 wide window gives 200.
    ShowTarget(std::min(std::max(Target->width(), w > 200 ? w : 200), kMaxWidth));
    // Clicking pixel k of the image shows spectrum k in the source.
    Target->LineGraph = Source;
    Target->LineGraphMode = false;
}

// Both fill methods end here, with the grid complete and its range computed, because the lock
// taken by BeginUpdate is released first.
void Tspec2image::ShowTarget(int32_t width)
{
    // Unlocked without a render of its own: the window renders once, at its new size.
    Target->Werte->UpdateLock = false;
    // The window's size limits may alter or refuse the requested width, so the sizes themselves
    // are compared to tell whether a resize took place.
    const QSize before = Target->size();
    if (width != Target->width()) Target->resize(width, Target->height());
    // A visible window has rendered in its resize event already.
    if (Target->size() == before || !Target->isVisible()) Target->FormResize();
    // Grown to the right or down, it stays inside the screen.
    KeepOnScreen(Target);
    Target->UpdateIcon();
}
