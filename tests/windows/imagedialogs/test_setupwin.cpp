// The image setup dialog: filling it from an image's scale bar without touching the
// bar, and every control acting on the bar at once.
#include "dialog_fixture.h"
#include "core/bar.h"
#include "core/screenname.h"
#include "platform/bitmap.h"
#include "windows/base/floatspinedit.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The tests fill setupwin from an image's scale bar with SetupImage, work its controls and read
// the effect from that same bar, from the rendered picture or from colorwin. SetupImage comes
// first because it makes the image the dialog's Target. BarState and StateOf take a copy of the
// bar, so that a fill can be shown to leave it unchanged.
struct BarState {
    double Length, PosX, PosY;
    int32_t Thickness;
    bool Visible;
    TColor Colour;
    QString FontName;
    bool operator==(const BarState&) const = default;
};

// The values go in by position, so their order must match the fields of BarState. Length, PosX and
// PosY are all doubles, and swapping them would still compile.
BarState StateOf(const Tbar& b) { return {b.Length, b.PosX, b.PosY, b.Thickness, b.Visible, b.Font.Color, b.Font.Name}; }

class SetupDialog : public DialogFixture {};

} // namespace

TEST_F(SetupDialog, FillsFromTheBarOfAnImage500nmWide)
{
    TForm2* win = AddImage(50, 20, 500, 200);
    setupwin->SetupImage(win);
    const Tbar& bar = *win->Werte->ScaleBar;
    // The limits follow the image's width of 500 nm: a hundredth of it, 5, up to the whole of it,
    // 500.
    EXPECT_DOUBLE_EQ(setupwin->barlength->minimum(), 5);
    EXPECT_DOUBLE_EQ(setupwin->barlength->maximum(), 500);
    EXPECT_EQ(setupwin->mint->text(), QStringLiteral("min: 5.0"));
    EXPECT_EQ(setupwin->maxt->text(), QStringLiteral("max: 500.0"));
    EXPECT_DOUBLE_EQ(setupwin->barlength->value(), bar.Length);
    EXPECT_EQ(setupwin->Linewidth->value(), bar.Thickness);
    EXPECT_EQ(setupwin->ButtonColor, bar.Font.Color);
    EXPECT_TRUE(setupwin->showscalebar->isChecked());
    EXPECT_EQ(setupwin->windowTitle(), "Setup for " + win->ScreenName->FullName());
    EXPECT_TRUE(setupwin->isVisible());
    // The dialog lines up with the image window's left edge and sits 25 pixels below its height.
    EXPECT_EQ(setupwin->pos(), QPoint(win->LeftEdge(), win->TopEdge() + win->height() + 25));
    EXPECT_EQ(setupwin->Target, win);
    EXPECT_FALSE(setupwin->Updating);
}

TEST_F(SetupDialog, FillingNeverWritesIntoTheBar)
{
    // The dialog first shows another image, so every control changes during the fill.
    TForm2* other = AddImage(10, 10, 40, 40);
    setupwin->SetupImage(other);
    TForm2* win = AddImage(50, 20, 500, 200);
    Tbar& bar = *win->Werte->ScaleBar;
    bar.SetLength(1000);   // beyond the box's maximum: the fill must not clamp it
    bar.SetThickness(7);
    bar.SetVisible(false);
    bar.Font.Color = RGBToColor(0, 255, 0);
    // Taken after the bar has its unusual values and before the fill, so any control that writes
    // back while being filled shows up as a difference. The doubles are compared exactly, so even
    // a rounded length would fail.
    const BarState before = StateOf(bar);
    setupwin->SetupImage(win);
    EXPECT_EQ(StateOf(bar), before);
    EXPECT_FALSE(setupwin->showscalebar->isChecked());
    // The group follows the bar's own Visible, which was switched off without the dialog.
    EXPECT_FALSE(setupwin->barbox->isEnabled());
}

TEST_F(SetupDialog, ControlsActOnTheBarAtOnce)
{
    TForm2* win = AddImage(50, 20, 500, 200);
    setupwin->SetupImage(win);
    Tbar& bar = *win->Werte->ScaleBar;
    // The arrow buttons move the bar relative to where it is, so the checks count from these
    // starting values.
    const double x = bar.PosX, y = bar.PosY;

    const QImage before = win->Picture()->ToImage();
    setupwin->barlength->setValue(50);
    EXPECT_DOUBLE_EQ(bar.Length, 50);
    // The label is made anew from the length and the image's unit.
    EXPECT_EQ(bar.Label, QStringLiteral("50 nm"));
    EXPECT_NE(win->Picture()->ToImage(), before);   // rendered into the picture at once
    setupwin->Linewidth->setValue(4);
    EXPECT_EQ(bar.Thickness, 4);
    setupwin->barleft->click();
    setupwin->barup->click();
    setupwin->barup->click();
    // Each click moves the bar by 0.01, and positions grow to the right and downwards: one click
    // left gives -0.01, two clicks up give -0.02. One click right and one down then leave x
    // unchanged and y at -0.01.
    EXPECT_DOUBLE_EQ(bar.PosX, x - 0.01);
    EXPECT_DOUBLE_EQ(bar.PosY, y - 0.02);
    setupwin->barright->click();
    setupwin->bardown->click();
    EXPECT_DOUBLE_EQ(bar.PosX, x);
    EXPECT_DOUBLE_EQ(bar.PosY, y - 0.01);

    // Colour: the bar takes the picked colour, a cancelled dialog changes nothing.
    TestUi().ColorAnswers.push_back(RGBToColor(255, 0, 0));
    setupwin->ColorButton1->click();
    EXPECT_EQ(bar.Font.Color, RGBToColor(255, 0, 0));
    // The single queued answer was used up by the first click, so this one runs as the cancelled
    // dialog.
    setupwin->ColorButton1->click();
    EXPECT_EQ(bar.Font.Color, RGBToColor(255, 0, 0));

    // Font: the chosen one, but in the colour of the colour button.
    TFont chosen;
    chosen.Name = QStringLiteral("Courier");
    chosen.Size = 14;
    // Blue differs from the red picked before, so the check below shows which of the two colours
    // wins.
    chosen.Color = RGBToColor(0, 0, 255);
    TestUi().FontAnswers.push_back(chosen);
    setupwin->Fontbutton->click();
    EXPECT_EQ(bar.Font.Name, QStringLiteral("Courier"));
    EXPECT_EQ(bar.Font.Size, 14);
    EXPECT_EQ(bar.Font.Color, RGBToColor(255, 0, 0));
    EXPECT_EQ(setupwin->Fontbutton->font().family(), bar.Font.ToQFont().family());
}

TEST_F(SetupDialog, HidingTheBarDisablesTheGroupAndKeepsItsPlace)
{
    TForm2* win = AddImage(50, 20, 500, 200);
    setupwin->SetupImage(win);
    Tbar& bar = *win->Werte->ScaleBar;
    // Place and length are set on the bar itself, not through the dialog. If hiding or showing
    // wrote the boxes' values back, the 0.3 and the 70 could be lost.
    bar.SetPosX(0.3);
    bar.SetLength(70);
    setupwin->showscalebar->setChecked(false);
    EXPECT_FALSE(bar.Visible);
    EXPECT_FALSE(setupwin->barbox->isEnabled());
    setupwin->showscalebar->setChecked(true);
    EXPECT_TRUE(bar.Visible);
    EXPECT_TRUE(setupwin->barbox->isEnabled());
    EXPECT_DOUBLE_EQ(bar.PosX, 0.3);
    EXPECT_DOUBLE_EQ(bar.Length, 70);
}

TEST_F(SetupDialog, ColormapOpensThePaletteEditorOnTheImage)
{
    TForm2* win = AddImage(8, 8, 8, 8);
    setupwin->SetupImage(win);
    setupwin->Colormap->click();
    // The palette editor gets the image that SetupImage was given, without a separate call to
    // opencolor here.
    EXPECT_EQ(colorwin->Target, win);
    EXPECT_TRUE(colorwin->isVisible());
}
