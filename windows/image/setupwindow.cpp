/*
 * Edits the scale bar of one image window in place. SetupImage picks the window and fills the
 * controls from its bar, holding Updating set meanwhile so that the handlers do not write back.
 * After that, the position, length, thickness and visibility handlers fetch the bar through Bar(),
 * change it and repaint the window. Target is a guarded pointer that turns null when the window is
 * destroyed; Bar() then gives null and these edits are skipped.
 */
#include "windows/image/setupwindow.h"
#include "core/bar.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/numbers.h"
#include "platform/screenplace.h"
#include "platform/ui.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>

// The first dialog built registers itself here, and the destructor clears the pointer only if it
// still names that dialog. A second instance leaves it alone.
Tsetupwin* setupwin = nullptr;

namespace {

const QString kHelpKeyword = QStringLiteral("HTML/imagesetup.html");

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}

QToolButton* MakeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const QRect& at)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setGeometry(at);
    return b;
}

} // namespace

Tsetupwin::Tsetupwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("setupwin"));
    setWindowTitle(QStringLiteral("setupwin"));
    if (!setupwin) setupwin = this;
    resize(300, 250);

    Colormap = new QPushButton(QStringLiteral("Image colormap"), this);
    Colormap->setObjectName(QStringLiteral("Colormap"));
    Colormap->setGeometry(8, 8, 140, 30);
    showscalebar = new QCheckBox(QStringLiteral("Show Scalebar"), this);
    showscalebar->setObjectName(QStringLiteral("showscalebar"));
    showscalebar->setGeometry(160, 12, 130, 22);
    showscalebar->setChecked(true);

    barbox = new QGroupBox(QStringLiteral("Scalebar"), this);
    barbox->setObjectName(QStringLiteral("barbox"));
    barbox->setGeometry(8, 44, 284, 198);
    Label1 = MakeLabel(barbox, "Label1", QStringLiteral("Position"), QRect(10, 24, 70, 20));
    barup = MakeArrow(barbox, "barup", Qt::UpArrow, QRect(40, 48, 26, 26));
    barleft = MakeArrow(barbox, "barleft", Qt::LeftArrow, QRect(12, 76, 26, 26));
    barright = MakeArrow(barbox, "barright", Qt::RightArrow, QRect(68, 76, 26, 26));
    bardown = MakeArrow(barbox, "bardown", Qt::DownArrow, QRect(40, 104, 26, 26));
    Label2 = MakeLabel(barbox, "Label2", QStringLiteral("Length"), QRect(120, 24, 70, 20));
    barlength = new TFloatSpinEdit(barbox);
    barlength->setObjectName(QStringLiteral("barlength"));
    barlength->setGeometry(120, 46, 100, 28);
    // Provisional limits; SetupImage replaces them with limits taken from the image.
    barlength->setRange(0, 100);
    barlength->setSingleStep(1);
    mint = MakeLabel(barbox, "mint", QString(), QRect(120, 76, 80, 18));
    maxt = MakeLabel(barbox, "maxt", QString(), QRect(200, 76, 80, 18));
    Label3 = MakeLabel(barbox, "Label3", QStringLiteral("Width"), QRect(120, 100, 60, 20));
    Linewidth = new QSpinBox(barbox);
    Linewidth->setObjectName(QStringLiteral("Linewidth"));
    Linewidth->setGeometry(180, 96, 60, 28);
    Linewidth->setRange(0, 1000);
    ColorButton1 = new QPushButton(barbox);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    ColorButton1->setGeometry(12, 150, 80, 30);
    Fontbutton = new QPushButton(QStringLiteral("Bar Font"), barbox);
    Fontbutton->setObjectName(QStringLiteral("Fontbutton"));
    Fontbutton->setGeometry(120, 150, 120, 30);
    SetButtonColor(clWhite);

    connect(Colormap, &QPushButton::clicked, this, [this] { ColormapClick(); });
    connect(showscalebar, &QCheckBox::toggled, this, [this] { showscalebarChange(); });
    connect(barup, &QToolButton::clicked, this, [this] { barupClick(); });
    connect(barleft, &QToolButton::clicked, this, [this] { barleftClick(); });
    connect(barright, &QToolButton::clicked, this, [this] { barrightClick(); });
    connect(bardown, &QToolButton::clicked, this, [this] { bardownClick(); });
    connect(barlength, &QDoubleSpinBox::valueChanged, this, [this] { barlengthChange(); });
    connect(Linewidth, &QSpinBox::valueChanged, this, [this] { LinewidthChange(); });
    connect(ColorButton1, &QPushButton::clicked, this, [this] { ColorButton1Click(); });
    connect(Fontbutton, &QPushButton::clicked, this, [this] { FontbuttonClick(); });
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] {
        if (Form1) Form1->OpenHelpKeyword(kHelpKeyword);
    });
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tsetupwin::~Tsetupwin()
{
    if (setupwin == this) setupwin = nullptr;
}

void Tsetupwin::FormCreate() { Updating = false; }

// The pointer is borrowed from the image's values, so callers ask for it on each action instead of
// storing it. Null stands for no window, no values or no bar.
Tbar* Tsetupwin::Bar() const
{
    return Target && Target->Werte ? Target->Werte->ScaleBar.get() : nullptr;
}

void Tsetupwin::ShowBar()
{
    if (Target) Target->RepaintImage();
}

void Tsetupwin::SetButtonColor(TColor c)
{
    ButtonColor = c;
    ColorButton1->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}

void Tsetupwin::ShowFont(const TFont& font)
{
    Fontbutton->setFont(font.ToQFont());
    // The text colour belongs to the palette and not to the QFont, so it has to be set separately
    // from the font.
    QPalette pal = Fontbutton->palette();
    pal.setColor(QPalette::ButtonText, ToQColor(font.Color));
    Fontbutton->setPalette(pal);
}

void Tsetupwin::SetupImage(TForm2* target)
{
    // An image without a bar is refused before anything changes, so the dialog keeps its former
    // target.
    if (!target || !target->Werte || !target->Werte->ScaleBar) return;
    Tbar& bar = *target->Werte->ScaleBar;
    const TWerte& g = *target->Werte;
    Target = target;
    // Has to be set before the first control is touched, because Target already names the new
    // image. If the box still holds 500 from the last image and the new XSize is 100, setRange
    // cuts the value to 100 and emits valueChanged; barlengthChange would then store 100 as the
    // new bar's length.
    Updating = true;
    MoveOnScreen(this, QPoint(target->LeftEdge(), target->TopEdge() + target->height() + 25));
    // The limits come before the value, or setValue would be cut to the range of the previous
    // image. An XSize of 250 allows lengths from 2.5 to 250.
    barlength->setRange(g.XSize / 100, g.XSize);
    mint->setText("min: " + FloatToStrFixed(g.XSize / 100, 1));
    maxt->setText("max: " + FloatToStrFixed(g.XSize, 1));
    barlength->setValue(bar.Length);
    ShowFont(bar.Font);
    SetButtonColor(bar.Font.Color);
    Linewidth->setValue(bar.Thickness);
    setWindowTitle(QStringLiteral("Setup for ") + (target->ScreenName ? target->ScreenName->FullName() : QString()));
    showscalebar->setChecked(bar.Visible);
    // Set here as well as in showscalebarChange, since toggled is not emitted when the box already
    // had the right state.
    barbox->setEnabled(bar.Visible);
    show();
    raise();
    // Cleared last; from here on a change in a control reaches the bar.
    Updating = false;
}

void Tsetupwin::barleftClick()
{
    if (Tbar* bar = Bar()) bar->NudgeLeft();
    ShowBar();
}

void Tsetupwin::barrightClick()
{
    if (Tbar* bar = Bar()) bar->NudgeRight();
    ShowBar();
}

void Tsetupwin::barupClick()
{
    if (Tbar* bar = Bar()) bar->NudgeUp();
    ShowBar();
}

void Tsetupwin::bardownClick()
{
    if (Tbar* bar = Bar()) bar->NudgeDown();
    ShowBar();
}

void Tsetupwin::barlengthChange()
{
    if (Updating) return;
    if (Tbar* bar = Bar()) bar->SetLength(barlength->value());
    ShowBar();
}

void Tsetupwin::LinewidthChange()
{
    if (Updating) return;
    if (Tbar* bar = Bar()) bar->SetThickness(Linewidth->value());
    ShowBar();
}

void Tsetupwin::showscalebarChange()
{
    // While the dialog is being filled the bar is left alone, but the group box still follows the
    // check box.
    if (!Updating)
        if (Tbar* bar = Bar()) bar->SetVisible(showscalebar->isChecked());
    barbox->setEnabled(showscalebar->isChecked());
    ShowBar();
}

void Tsetupwin::ColorButton1Click()
{
    // The colour dialog works on a copy, so cancelling it leaves ButtonColor and the bar as they
    // were.
    TColor c = ButtonColor;
    if (!Ui::Get().ChooseColor(c)) return;
    SetButtonColor(c);
    ColorButton1ColorChanged();
}

void Tsetupwin::ColorButton1ColorChanged()
{
    if (Updating) return;
    // The font colour is the bar colour too; it shows at the next rendering.
    if (Tbar* bar = Bar()) bar->Font.Color = ButtonColor;
}

void Tsetupwin::FontbuttonClick()
{
    Tbar* bar = Bar();
    if (!bar) return;
    // The font is edited as a copy and stored only when the choice is confirmed.
    TFont font = bar->Font;
    if (Ui::Get().ChooseFont(font)) {
        bar->Font = font;
        // The font dialog may return a colour of its own. It is overwritten so that ColorButton1
        // remains the one place that decides the bar's colour, and this must happen before
        // ShowFont paints the button with it.
        bar->Font.Color = ButtonColor;
        ShowFont(bar->Font);
    }
    Target->Redraw();
}

void Tsetupwin::ColormapClick()
{
    if (Updating || !Target) return;
    Target->ImageColorsClick();
}
