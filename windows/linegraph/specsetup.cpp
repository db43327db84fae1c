/*
 * Builds the controls, fills them from a line graph window and writes every edit back at once.
 * OpenFor stores the target and getallvalues copies its values into the controls with Updating
 * raised; later a control's signal runs its handler, which asks Active for the target, writes the
 * setting and calls RedrawTarget. Titles, frame, background and axes live in the target's Chart.
 * Line styles go into the stored spectrum instead, because a redraw clears the chart's series and
 * copies their styles from the spectra again.
 */
#include "windows/linegraph/specsetup.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "platform/colorbutton.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "platform/ui.h"
#include "windows/linegraph/specwin.h"
#include "windows/base/floatspinedit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <cmath>

// Set by the first instance made and cleared when that instance ends, so users such as
// Image1DblClick test it for null.
Tspecsetwin* specsetwin = nullptr;

namespace {

// Cleared however the filling ends.
struct UpdatingScope {
    // Restores the earlier value instead of plain false: a fill started within another leaves the
    // flag raised until the outer one ends.
    explicit UpdatingScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = old_; }
    // Refers to the caller's flag, which has to outlive this object.
    bool& flag_;
    bool old_;
};

// A bound of a spin edit range: finite, so the box can still show and step it.
double Finite(double v) { return std::isfinite(v) ? v : (v < 0 ? -DBL_MAX : DBL_MAX); }

// The chosen face, size and style, keeping the direction the text is written in: a
// font dialog does not choose it, and the left axis title stays turned.
void TakeFont(TFont& target, const TFont& chosen)
{
    // Saved first, since the assignment below overwrites the orientation together with the rest.
    const int orientation = target.Orientation;
    target = chosen;
    target.Orientation = orientation;
}

// Returns the pointer it was given, with its type kept, so a control can be made, named and stored
// in one expression.
template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The label is made without a parent; adding it to a layout that sits on a page makes the page its
// owner.
QLabel* AddLabel(QGridLayout* g, const QString& text, int row, int col = 0)
{
    auto* l = new QLabel(text);
    g->addWidget(l, row, col);
    return l;
}

} // namespace

// Qt::Window keeps the dialog a window of its own even when it is given a parent. The controls
// exist before the main window, if there is one, is told of it.
Tspecsetwin::Tspecsetwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("specsetwin"));
    setWindowTitle(QStringLiteral("specsetwin"));
    if (!specsetwin) specsetwin = this;
    CreateControls();
    if (Form1) Form1->AddToolWindow(this);
}

// A further instance that ends must not clear the pointer to the first one, hence the comparison.
Tspecsetwin::~Tspecsetwin()
{
    if (specsetwin == this) specsetwin = nullptr;
}

// Start values are set before the connections at the end, so building the dialog runs no handler.
// The handlers use the control members without null tests and rely on this having run in the
// constructor.
void Tspecsetwin::CreateControls()
{
    resize(251, 159);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    pages = Named(new QTabWidget(this), "pages");
    top->addWidget(pages);

    // General.
    general = Named(new QWidget, "general");
    auto* g = new QGridLayout(general);
    Titel = Named(new QCheckBox(QStringLiteral("Titel")), "Titel");
    Titelfont = Named(new QPushButton(QStringLiteral("Font")), "Titelfont");
    // Font button and text stay disabled until Titel is ticked; TitelChange switches both.
    Titelfont->setEnabled(false);
    Titeltext = Named(new QLineEdit, "Titeltext");
    Titeltext->setEnabled(false);
    g->addWidget(Titel, 0, 0);
    g->addWidget(Titelfont, 0, 1);
    g->addWidget(Titeltext, 1, 0, 1, 2);
    AddLabel(g, QStringLiteral("Frame color"), 2);
    Framecolor = Named(new TColorButton, "Framecolor");
    g->addWidget(Framecolor, 2, 1);
    AddLabel(g, QStringLiteral("Frame width"), 3);
    framewidth = Named(new QSpinBox, "framewidth");
    // 0 stands for no frame: framewidthChange hides the frame at 0, and getallvalues shows 0 for a
    // hidden one.
    framewidth->setRange(0, 100);
    g->addWidget(framewidth, 3, 1);
    AddLabel(g, QStringLiteral("Background"), 4);
    bgcolor = Named(new TColorButton, "bgcolor");
    bgcolor->SetButtonColor(clWhite);
    g->addWidget(bgcolor, 4, 1);
    showall = Named(new QCheckBox(QStringLiteral("Show All Lines")), "showall");
    g->addWidget(showall, 5, 0, 1, 2);
    pages->addTab(general, QStringLiteral("General"));

    // Line.
    TabSheet1 = Named(new QWidget, "TabSheet1");
    auto* l = new QGridLayout(TabSheet1);
    AddLabel(l, QStringLiteral("Show Line number:"), 0);
    specnumber = Named(new QSpinBox, "specnumber");
    // Counts from 1, while CurrentSpectrum counts from 0. The upper end is a placeholder that
    // getallvalues replaces with the number of spectra.
    specnumber->setRange(1, 1);
    specnumber->setValue(1);
    l->addWidget(specnumber, 0, 1);
    maxnumber = Named(new QLabel(QStringLiteral("/ 1")), "maxnumber");
    l->addWidget(maxnumber, 0, 2);
    style = Named(new QComboBox, "style");
    // The order is fixed: styleChange and getallvalues use the positions 0, 1 and 2.
    style->addItems({QStringLiteral("Line"), QStringLiteral("Points"), QStringLiteral("Line + Points")});
    style->setCurrentIndex(0);
    l->addWidget(style, 1, 0, 1, 3);
    AddLabel(l, QStringLiteral("Line color"), 2);
    linecolor = Named(new TColorButton, "linecolor");
    l->addWidget(linecolor, 2, 1, 1, 2);
    AddLabel(l, QStringLiteral("Point color"), 3);
    Pointcolor = Named(new TColorButton, "Pointcolor");
    l->addWidget(Pointcolor, 3, 1, 1, 2);
    AddLabel(l, QStringLiteral("Point fill"), 4);
    Pointfillcolor = Named(new TColorButton, "Pointfillcolor");
    l->addWidget(Pointfillcolor, 4, 1, 1, 2);
    AddLabel(l, QStringLiteral("Line width"), 5);
    linewidth = Named(new QSpinBox, "linewidth");
    linewidth->setRange(0, 100);
    l->addWidget(linewidth, 5, 1, 1, 2);
    pages->addTab(TabSheet1, QStringLiteral("Line"));

    // The two axis pages are alike.
    auto axisPage = [this](const char* page, const char* autoName, const char* minName, const char* maxName,
                           const char* gridName, const char* titleName, const char* fontName, QWidget*& w,
                           QCheckBox*& autoBox, TFloatSpinEdit*& lo, TFloatSpinEdit*& hi, QCheckBox*& grid,
                           QLineEdit*& title, QPushButton*& font) {
        // The pointer parameters are references to members, so each call fills in its own set,
        // such as xaxis, xmin and xmax.
        w = Named(new QWidget, page);
        auto* a = new QGridLayout(w);
        autoBox = Named(new QCheckBox(QStringLiteral("Auto")), autoName);
        autoBox->setChecked(true);
        a->addWidget(autoBox, 0, 0);
        AddLabel(a, QStringLiteral("Min"), 1);
        lo = Named(new TFloatSpinEdit, minName);
        AddLabel(a, QStringLiteral("Max"), 2);
        hi = Named(new TFloatSpinEdit, maxName);
        // Disabled to match the ticked Auto box. The range is provisional; getallvalues sets one
        // that suits the data.
        for (TFloatSpinEdit* e : {lo, hi}) {
            e->setRange(0, 100);
            e->setSingleStep(1);
            e->setEnabled(false);
        }
        a->addWidget(lo, 1, 1);
        a->addWidget(hi, 2, 1);
        grid = Named(new QCheckBox(QStringLiteral("Grid")), gridName);
        grid->setChecked(true);
        a->addWidget(grid, 3, 0);
        title = Named(new QLineEdit, titleName);
        a->addWidget(title, 4, 0, 1, 2);
        font = Named(new QPushButton(QStringLiteral("Font")), fontName);
        a->addWidget(font, 3, 1);
    };
    axisPage("xaxis", "autoxscale", "xmin", "xmax", "xgrid", "xname", "AxisFont", xaxis, autoxscale, xmin, xmax,
             xgrid, xname, AxisFont);
    pages->addTab(xaxis, QStringLiteral("X-Axis"));
    axisPage("yaxis", "autoyscale", "ymin", "ymax", "ygrid", "yname", "AxisFont1", yaxis, autoyscale, ymin, ymax,
             ygrid, yname, AxisFont1);
    pages->addTab(yaxis, QStringLiteral("Y-Axis"));
    pages->setCurrentWidget(TabSheet1);

    // The connections name this as context, so Qt drops them when the dialog is destroyed.
    connect(Titel, &QCheckBox::toggled, this, [this] { TitelChange(); });
    connect(Titeltext, &QLineEdit::textChanged, this, [this] { TiteltextChange(); });
    connect(Titelfont, &QPushButton::clicked, this, [this] { TitelfontClick(); });
    // The color buttons report through a single callback member rather than a signal, so assigning
    // another one would replace this.
    Framecolor->OnColorChanged = [this] { FramecolorColorChanged(); };
    connect(framewidth, &QSpinBox::valueChanged, this, [this] { framewidthChange(); });
    bgcolor->OnColorChanged = [this] { bgcolorColorChanged(); };
    connect(showall, &QCheckBox::toggled, this, [this] { showallChange(); });
    connect(specnumber, &QSpinBox::valueChanged, this, [this] { specnumberChange(); });
    connect(style, &QComboBox::currentIndexChanged, this, [this] { styleChange(); });
    linecolor->OnColorChanged = [this] { linecolorColorChanged(); };
    Pointcolor->OnColorChanged = [this] { PointcolorColorChanged(); };
    Pointfillcolor->OnColorChanged = [this] { PointfillcolorColorChanged(); };
    connect(linewidth, &QSpinBox::valueChanged, this, [this] { linewidthChange(); });
    connect(autoxscale, &QCheckBox::toggled, this, [this] { autoxscaleChange(); });
    connect(autoyscale, &QCheckBox::toggled, this, [this] { autoyscaleChange(); });
    connect(xmin, &QDoubleSpinBox::valueChanged, this, [this] { xminChange(); });
    connect(xmax, &QDoubleSpinBox::valueChanged, this, [this] { xmaxChange(); });
    connect(ymin, &QDoubleSpinBox::valueChanged, this, [this] { yminChange(); });
    connect(ymax, &QDoubleSpinBox::valueChanged, this, [this] { ymaxChange(); });
    connect(xname, &QLineEdit::textChanged, this, [this] { xnameChange(); });
    // Runs the handler once more on Return or loss of focus, with the text already stored by then.
    connect(xname, &QLineEdit::editingFinished, this, [this] { xnameChange(); });
    connect(yname, &QLineEdit::textChanged, this, [this] { ynameChange(); });
    connect(yname, &QLineEdit::editingFinished, this, [this] { ynameChange(); });
    connect(xgrid, &QCheckBox::toggled, this, [this] { xgridChange(); });
    connect(ygrid, &QCheckBox::toggled, this, [this] { ygridChange(); });
    connect(AxisFont, &QPushButton::clicked, this, [this] { AxisFontClick(); });
    // Both font buttons share one handler, because a chosen font is applied to both axes.
    connect(AxisFont1, &QPushButton::clicked, this, [this] { AxisFontClick(); });
}

// Handlers give up on null, so a fill neither writes nor redraws. Without the Updating test,
// setting the range of xmin in getallvalues could clamp its old value and store that as the
// chart's bound. Target turns null by itself when the window is destroyed.
Tspecwin* Tspecsetwin::Active() const { return Updating ? nullptr : Target.data(); }

// Does not look at Updating, so the style handlers ask Active first. With no spectra the box still
// holds 1, index 0 fails the size test and the result is null.
TLineSeries* Tspecsetwin::Selected() const
{
    Tspecwin* t = Target.data();
    if (!t) return nullptr;
    const int64_t i = int64_t(specnumber->value()) - 1;
    return i >= 0 && i < int64_t(t->Spectra.size()) ? t->Spectra[size_t(i)].get() : nullptr;
}

// The target's Redraw rebuilds the chart series from the stored spectra, which is how a style
// written there becomes visible.
void Tspecsetwin::RedrawTarget()
{
    if (Target) Target->Redraw();
}

// A null target leaves the dialog as it was. Target has to be set before getallvalues, which reads
// it.
void Tspecsetwin::OpenFor(Tspecwin* target)
{
    if (!target) return;
    Target = target;
    getallvalues();
    const QRect w = target->frameGeometry();
    // Centered under the window with a gap of 25: a window at left 100 and 500 wide with a dialog
    // 260 wide gives 100 + 250 - 130 = 220.
    MoveOnScreen(this, QPoint(w.left() + w.width() / 2 - frameGeometry().width() / 2, w.top() + w.height() + 25));
    setWindowTitle(QStringLiteral("Setup for ") + (target->ScreenName ? target->ScreenName->FullName() : QString()));
    // In a window of 500 by 400, MouseX below 50 selects the y page and MouseY above 360 the x
    // page. The left edge is tested first, so the lower left corner counts as the y axis.
    if (target->MouseX < 0.1 * target->width()) pages->setCurrentWidget(yaxis);
    else if (target->MouseY > 0.9 * target->height()) pages->setCurrentWidget(xaxis);
    else pages->setCurrentWidget(general);
    show();
    raise();
}

// Without a target the controls keep their contents. Ranges are set before values throughout,
// because a spin box clamps a value to its current range.
void Tspecsetwin::getallvalues()
{
    Tspecwin* t = Target.data();
    if (!t) return;
    // Signals still fire from here on, but the handlers stop at Active. Only the enabling of
    // dependent controls, done before that test, still takes place.
    UpdatingScope scope(Updating);
    TChart& c = t->Chart;
    Titelfont->setFont(c.Title.Font.ToQFont());
    Titeltext->setText(c.Title.Text.join('\n'));
    bgcolor->SetButtonColor(c.Color);
    framewidth->setValue(c.Frame.Visible ? c.Frame.Width : 0);
    // One flag is enough to read, as autoxscaleChange and autoyscaleChange set the lower and upper
    // flags together.
    autoxscale->setChecked(!c.Extent.UseXMin);
    autoyscale->setChecked(!c.Extent.UseYMin);
    // Set here as well, since toggled is not emitted when the box already had the right state.
    for (TFloatSpinEdit* e : {xmin, xmax}) e->setEnabled(!autoxscale->isChecked());
    for (TFloatSpinEdit* e : {ymin, ymax}) e->setEnabled(!autoyscale->isChecked());

    // The visible extent, with room on both sides for the user's own bounds.
    const TDoubleRect e = c.CurrentExtent();
    // Each end moves out by its own size where that widens the range: an extent of 400 to 700
    // allows 0 to 1400, -5 to 10 allows -10 to 20. A positive minimum therefore reaches down to 0,
    // and a negative maximum up to 0.
    for (TFloatSpinEdit* s : {xmin, xmax})
        s->setRange(Finite(e.XMin - std::fabs(e.XMin)), Finite(std::fabs(e.XMax) + e.XMax));
    xmin->setValue(e.XMin);
    xmax->setValue(e.XMax);
    xname->setText(c.BottomAxis.Title.Caption);
    xgrid->setChecked(c.BottomAxis.Grid.Visible);
    AxisFont->setFont(c.BottomAxis.Title.Font.ToQFont());
    for (TFloatSpinEdit* s : {ymin, ymax})
        s->setRange(Finite(e.YMin - std::fabs(e.YMin)), Finite(std::fabs(e.YMax) + e.YMax));
    ymin->setValue(e.YMin);
    ymax->setValue(e.YMax);
    yname->setText(c.LeftAxis.Title.Caption);
    ygrid->setChecked(c.LeftAxis.Grid.Visible);
    AxisFont1->setFont(c.LeftAxis.Title.Font.ToQFont());

    // The style of the shown series: the chosen one when all are shown, else the only
    // one. With more spectra than are ever drawn together the chart shows one only.
    int32_t i = t->ShowAll ? specnumber->value() - 1 : 0;
    // A number beyond the chart's series, such as 5 when 3 are drawn, falls back to the first. The
    // next test covers a chart without series.
    if (i < 0 || i >= c.SeriesCount()) i = 0;
    if (c.SeriesCount() > 0) {
        const TSeriesStyle& s = c.Series(i)->Style;
        linewidth->setValue(s.PointerPenWidth);
        linecolor->SetButtonColor(s.SeriesColor);
        Pointcolor->SetButtonColor(s.PointerPenColor);
        Pointfillcolor->SetButtonColor(s.PointerBrushColor);
        // The reverse of styleChange: no pointer reads as "Line" whatever ShowLines says; with a
        // pointer, ShowLines decides between 2 and 1.
        style->setCurrentIndex(s.PointerStyle == TSeriesPointerStyle::psNone ? 0 : s.ShowLines ? 2 : 1);
    }

    const int32_t count = int32_t(t->Spectra.size());
    // At least 1, so that the range stays valid for an empty list. The maximum comes first: with
    // an old maximum of 3, the value 5 for CurrentSpectrum 4 would be cut to 3.
    specnumber->setMaximum(std::max(count, 1));
    specnumber->setValue(t->CurrentSpectrum + 1);
    maxnumber->setText("/" + IntToStr(count));
    showall->setChecked(t->ShowAll);
}

void Tspecsetwin::TitelChange()
{
    // The controls follow the box even while filling.
    Titeltext->setEnabled(Titel->isChecked());
    Titelfont->setEnabled(Titel->isChecked());
    Tspecwin* t = Active();
    if (!t) return;
    t->Chart.Title.Visible = Titel->isChecked();
    RedrawTarget();
}

void Tspecsetwin::TiteltextChange()
{
    Tspecwin* t = Active();
    if (!t) return;
    QStringList& text = t->Chart.Title.Text;
    // An empty list has no element 0 to assign to, so the text is appended as the first one.
    if (text.isEmpty()) text.append(Titeltext->text());
    else text[0] = Titeltext->text();
    RedrawTarget();
}

void Tspecsetwin::TitelfontClick()
{
    Tspecwin* t = Active();
    if (!t) return;
    // The font dialog works on a copy, so cancelling leaves the chart's font alone. An accepted
    // font also goes on the button as a preview.
    TFont f = t->Chart.Title.Font;
    if (Ui::Get().ChooseFont(f, QStringLiteral("Choose a Font"))) {
        TakeFont(t->Chart.Title.Font, f);
        Titelfont->setFont(f.ToQFont());
    }
    RedrawTarget();
}

void Tspecsetwin::FramecolorColorChanged()
{
    Tspecwin* t = Active();
    if (!t) return;
    t->Chart.Frame.Color = Framecolor->ButtonColor();
    RedrawTarget();
}

void Tspecsetwin::framewidthChange()
{
    Tspecwin* t = Active();
    if (!t) return;
    t->Chart.Frame.Width = framewidth->value();
    // Width and visibility change together: 3 shows a frame 3 wide, 0 hides it.
    t->Chart.Frame.Visible = framewidth->value() != 0;
    RedrawTarget();
}

void Tspecsetwin::bgcolorColorChanged()
{
    Tspecwin* t = Active();
    if (!t) return;
    t->Chart.Color = bgcolor->ButtonColor();
    RedrawTarget();
}

void Tspecsetwin::showallChange()
{
    Tspecwin* t = Active();
    if (!t) return;
    // Only a wish: Image1Resize of the target decides by the number of spectra whether they are
    // drawn together.
    t->ShowAll = showall->isChecked();
    RedrawTarget();
}

void Tspecsetwin::specnumberChange()
{
    Tspecwin* t = Active();
    if (!t) return;
    // Stored before the refill, because getallvalues sets specnumber from CurrentSpectrum and
    // would otherwise put the old number back.
    t->CurrentSpectrum = specnumber->value() - 1;
    // With the box ticked, the controls are refilled to show the style of the newly chosen series;
    // otherwise the plot is redrawn to show the chosen spectrum.
    if (showall->isChecked()) getallvalues();
    else RedrawTarget();
}

void Tspecsetwin::styleChange()
{
    if (!Active()) return;
    // Without a stored spectrum for the number nothing is written, and the redraw still follows.
    if (TLineSeries* s = Selected()) {
        switch (style->currentIndex()) {
        case 0:
            s->Style.PointerStyle = TSeriesPointerStyle::psNone;
            s->Style.ShowLines = true;
            break;
        case 1:
            s->Style.PointerStyle = TSeriesPointerStyle::psCircle;
            s->Style.ShowLines = false;
            break;
        case 2:
            s->Style.PointerStyle = TSeriesPointerStyle::psCircle;
            s->Style.ShowLines = true;
            break;
        // An index of -1, which a combo box has when nothing is selected, changes no style.
        default:
            break;
        }
    }
    RedrawTarget();
}

void Tspecsetwin::linecolorColorChanged()
{
    if (!Active()) return;
    // Written to the stored spectrum, as a color set on the chart's own series would be lost at
    // the next rebuild.
    if (TLineSeries* s = Selected()) s->Style.SeriesColor = linecolor->ButtonColor();
    RedrawTarget();
}

void Tspecsetwin::PointcolorColorChanged()
{
    if (!Active()) return;
    if (TLineSeries* s = Selected()) s->Style.PointerPenColor = Pointcolor->ButtonColor();
    RedrawTarget();
}

void Tspecsetwin::PointfillcolorColorChanged()
{
    if (!Active()) return;
    if (TLineSeries* s = Selected()) s->Style.PointerBrushColor = Pointfillcolor->ButtonColor();
    RedrawTarget();
}

void Tspecsetwin::linewidthChange()
{
    if (!Active()) return;
    // The same field that getallvalues reads back into this box.
    if (TLineSeries* s = Selected()) s->Style.PointerPenWidth = linewidth->value();
    RedrawTarget();
}

// The bounds are enabled before Active is asked, so they follow the box during a fill too.
void Tspecsetwin::autoxscaleChange()
{
    const bool fixed = !autoxscale->isChecked();
    xmin->setEnabled(fixed);
    xmax->setEnabled(fixed);
    Tspecwin* t = Active();
    if (!t) return;
    TChartExtent& e = t->Chart.Extent;
    e.UseXMin = e.UseXMax = fixed;
    // Leaving Auto freezes the bounds now shown in the boxes, say 400 and 700, instead of bringing
    // back older ones kept in the extent. Going back to Auto only clears the flags.
    if (fixed) {
        e.XMax = xmax->value();
        e.XMin = xmin->value();
    }
    RedrawTarget();
}

// The y counterpart of autoxscaleChange, with the same order of steps.
void Tspecsetwin::autoyscaleChange()
{
    const bool fixed = !autoyscale->isChecked();
    ymin->setEnabled(fixed);
    ymax->setEnabled(fixed);
    Tspecwin* t = Active();
    if (!t) return;
    TChartExtent& e = t->Chart.Extent;
    e.UseYMin = e.UseYMax = fixed;
    if (fixed) {
        e.YMax = ymax->value();
        e.YMin = ymin->value();
    }
    RedrawTarget();
}

// The box is enabled only while Auto is off, so a bound typed by the user meets a UseXMin that is
// already set.
void Tspecsetwin::xminChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.Extent.XMin = xmin->value();
        RedrawTarget();
    }
}

void Tspecsetwin::xmaxChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.Extent.XMax = xmax->value();
        RedrawTarget();
    }
}

void Tspecsetwin::yminChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.Extent.YMin = ymin->value();
        RedrawTarget();
    }
}

void Tspecsetwin::ymaxChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.Extent.YMax = ymax->value();
        RedrawTarget();
    }
}

// Runs at every keystroke, so the axis title follows the typing.
void Tspecsetwin::xnameChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.BottomAxis.Title.Caption = xname->text();
        RedrawTarget();
    }
}

void Tspecsetwin::ynameChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.LeftAxis.Title.Caption = yname->text();
        RedrawTarget();
    }
}

void Tspecsetwin::xgridChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.BottomAxis.Grid.Visible = xgrid->isChecked();
        RedrawTarget();
    }
}

void Tspecsetwin::ygridChange()
{
    if (Tspecwin* t = Active()) {
        t->Chart.LeftAxis.Grid.Visible = ygrid->isChecked();
        RedrawTarget();
    }
}

void Tspecsetwin::AxisFontClick()
{
    Tspecwin* t = Active();
    if (!t) return;
    // The dialog starts from the bottom axis font, whichever of the two buttons was clicked.
    TFont f = t->Chart.BottomAxis.Title.Font;
    if (Ui::Get().ChooseFont(f, QStringLiteral("Choose a Font"))) {
        AxisFont->setFont(f.ToQFont());
        AxisFont1->setFont(f.ToQFont());
        // TakeFont keeps the orientation of each title, so the left one stays turned although both
        // get the same font.
        TakeFont(t->Chart.BottomAxis.Title.Font, f);
        TakeFont(t->Chart.LeftAxis.Title.Font, f);
    }
    RedrawTarget();
}
