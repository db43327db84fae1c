// The functions readers build windows with: creation and registration, source names,
// axes, values, finishing, the loading bar and the reader result texts.
#include "app_fixture.h"
#include "core/flimwerte.h"
#include "windows/windowfunctions.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include <QProgressBar>

namespace {
// Runs the functions the way a reader uses them: a window is made with its grid locked, source,
// axes and values go in, and FinishWindow unlocks the grid, recomputes the range, redraws, shows
// and activates the window. The checks look at the window, its ScreenName and Werte, and the
// shared progress bar, which FinishWindow also resets. Stubs with other class names show that the
// source and axis functions leave such windows alone.
class WindowFunctions : public AppFixture {};
} // namespace

// A plain TEST: the lookups need no application windows. Codes outside 0 to 5, negative ones
// included, share one text.
TEST(ReaderResults, TextsAndSeverities)
{
    const std::pair<int, const char*> texts[] = {
        {0, ""}, {1, "File not found"}, {2, "Cant open File"}, {3, "Wrong Fileformat"},
        {4, "File broken"}, {5, "Page beyond the reader's limits"}, {6, "unknown error"},
        {7, "unknown error"}, {-1, "unknown error"}};
    for (const auto& [code, text] : texts) EXPECT_EQ(ReaderErrorText(code), text) << code;

    // Only 2 and 3 give severity 1. A missing file (1) counts as 2, like the unknown codes.
    const std::pair<int, int> severities[] = {{0, 0}, {2, 1}, {3, 1}, {1, 2}, {5, 2}, {103, 2}, {-2, 2}};
    for (const auto& [io, code] : severities) EXPECT_EQ(ReaderErrorSeverity(io), code) << io;
}

TEST_F(WindowFunctions, NewImageWindowIsRegisteredVisibleAndLocked)
{
    // A counter that does not start at 0 shows that the window takes the value from before the
    // increment: number 4, counter then 5.
    form->WindowCount = 4;
    TForm2* win = NewImageWindow(6, 3);
    EXPECT_EQ(form->GetWerte(0), win);
    EXPECT_EQ(win->ScreenName->Number, 4);
    EXPECT_EQ(form->WindowCount, 5);
    EXPECT_TRUE(win->isVisible());
    // The lock stays on after creation, so values can be filled in before FinishWindow releases
    // it.
    EXPECT_TRUE(win->Werte->UpdateLock);
    EXPECT_EQ(win->Werte->Width, 6);
    EXPECT_EQ(win->Werte->Height, 3);
}

TEST_F(WindowFunctions, SourceNamesSplitAtBothSeparators)
{
    struct Case { const char* file; const char* name; const char* ext; };
    // The name starts after the last separator of either kind and the extension at the last dot
    // behind it, in lower case. The dot in "run.2" belongs to a directory and does not count; a
    // name that starts with its only dot is all extension.
    const Case cases[] = {
        {"C:\\data\\scan.01.SM4", "scan.01", ".sm4"},
        {"C:\\data\\scan", "scan", ""},
        {"C:\\run.2\\scan", "scan", ""},
        {"/home/me/run.2/img.STP", "img", ".stp"},
        {"D:\\mixed/dir\\a.b.c", "a.b", ".c"},
        {"plain", "plain", ""},
        {"dir/.hidden", "", ".hidden"},
    };
    TForm2* win = NewImageWindow(2, 2);
    win->ScreenName->Modified = true;
    for (const Case& c : cases) {
        SetWindowSource(win, c.file, "WSxM", "Topo");
        EXPECT_EQ(win->ScreenName->Name, c.name) << c.file;
        EXPECT_EQ(win->ScreenName->Ext, c.ext) << c.file;
        EXPECT_EQ(win->ScreenName->FileName, c.file);
    }
    EXPECT_EQ(win->ScreenName->Suffix, "Topo");
    EXPECT_EQ(win->ScreenName->TypeText, "WSxM");
    EXPECT_FALSE(win->ScreenName->Modified);

    StubWin* sheet = AddStub("Tspreadsheet");
    SetWindowSource(sheet, "C:\\x\\y.txt", "Text", "");
    // The image took number 0, so the stub is "w1", and it keeps that name and an empty file name.
    EXPECT_EQ(sheet->ScreenName->Name, "w1");
    EXPECT_TRUE(sheet->ScreenName->FileName.isEmpty());
}

TEST_F(WindowFunctions, AxesOfImagesTakeTheSuitingPrefix)
{
    TForm2* win = NewImageWindow(2, 2);
    // 2.5e-7 m becomes 250 nm, and the offset follows with the same factor: 1e-7 m is 100 nm.
    SetXAxis(win, "m", "X", 2.5e-7, 1e-7);
    EXPECT_DOUBLE_EQ(win->Werte->XSize, 250);
    EXPECT_DOUBLE_EQ(win->Werte->XOffset, 100);
    EXPECT_EQ(win->Werte->XUnit, "nm");
    SetYAxis(win, "nm", "Y", 5, 2);
    EXPECT_DOUBLE_EQ(win->Werte->YSize, 5);
    EXPECT_DOUBLE_EQ(win->Werte->YOffset, 2);
    EXPECT_EQ(win->Werte->YUnit, "nm");
    SetZUnit(win, "m");
    EXPECT_EQ(win->Werte->ZUnit, "m");   // not rescaled

    StubWin* matrix = AddStub("Tmatrixwin");
    SetXAxis(matrix, "m", "X", 2.5e-7, 1e-7);
    SetZUnit(matrix, "V");
    // The size and unit keep their initial values, as this class is not an image window.
    EXPECT_EQ(matrix->Werte->XSize, 0);
    EXPECT_TRUE(matrix->Werte->ZUnit.isEmpty());
}

TEST_F(WindowFunctions, FinishWindowRecomputesTheRangeAndShowsTheWindow)
{
    ProgressStart(10);
    EXPECT_TRUE(probar->bar->isVisibleTo(probar));
    EXPECT_EQ(probar->bar->maximum(), 10);
    for (int i = 0; i < 12; ++i) ProgressStep();
    EXPECT_EQ(probar->bar->value(), 10);   // never beyond the maximum

    TForm2* win = NewImageWindow(3, 2);
    // Filled row by row: 5 0 7, then 0 3 9. The zeros are left out of the recomputed minimum,
    // which is why it is 3.
    const double values[] = {5, 0, 7, 0, 3, 9};
    for (int i = 0; i < 6; ++i) SetImageValue(win, i % 3, i / 3, values[i]);
    // Had either write landed in the grid, the maximum below would be 100 instead of 9.
    SetImageValue(win, 3, 0, 100);   // outside: ignored
    SetImageValue(win, -1, 0, 100);
    win->Werte->Min = 0;             // a range the reader set
    win->Werte->Max = 100;
    // Hidden here so that the visibility check after FinishWindow means something.
    win->hide();

    FinishWindow(win);
    EXPECT_FALSE(probar->bar->isVisibleTo(probar));
    EXPECT_EQ(probar->bar->value(), 0);
    EXPECT_FALSE(win->Werte->UpdateLock);
    EXPECT_DOUBLE_EQ(win->Werte->Min, 3);
    EXPECT_DOUBLE_EQ(win->Werte->Max, 9);
    EXPECT_EQ(form->ActiveWin, win);
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(win->IconValid);   // the redraw rendered the thumbnail

    FinishWindow(nullptr);   // only the bar
}

TEST_F(WindowFunctions, FlimWindowsTakeTheSecondChannelOthersRefuseIt)
{
    TForm2* plain = NewImageWindow(2, 2);
    EXPECT_THROW(SetFlimValue2(plain, 0, 0, 1), EInvalidCast);

    TForm2* flim = NewFlimWindow(2, 2);
    auto* grid = dynamic_cast<TFlimWerte*>(flim->Werte.get());
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->AutoRange);
    EXPECT_FALSE(grid->AutoRange2);
    EXPECT_TRUE(grid->UpdateLock);
    // The window goes on showing the bitmap it showed before the grid was replaced.
    EXPECT_EQ(grid->Bitmap.get(), flim->Picture());
    // The same cell gets a different value in each channel, so a mix-up of the two would show.
    SetFlimValue2(flim, 1, 0, 42);
    SetImageValue(flim, 1, 0, 2);
    EXPECT_EQ(grid->GetValue2(1, 0), 42);
    EXPECT_EQ(grid->GetValue(1, 0), 2);
    FinishWindow(flim);
    // The second channel's maximum is recomputed too, although its AutoRange2 is off.
    EXPECT_EQ(grid->Max2, 42);
}

TEST_F(WindowFunctions, ImageBuiltThroughTheFunctionsShowsItsValues)
{
    TForm2* win = NewImageWindow(2, 2);
    SetWindowSource(win, "/data/grad.stp", "WSxM", "");
    SetZUnit(win, "nm");
    SetImageValue(win, 0, 0, 1);
    SetImageValue(win, 1, 0, 2);
    SetImageValue(win, 0, 1, 3);
    SetImageValue(win, 1, 1, 4);
    FinishWindow(win);
    win->resize(200, 200);
    Settle();
    ASSERT_EQ(win->size(), QSize(200, 200));

    TBitmap* pic = win->Picture();
    ASSERT_EQ(pic->Width(), 200);
    ASSERT_EQ(pic->Height(), 200);
    // Lowest value: first colour of the table, highest: the last; each value fills
    // its quarter of the picture.
    const TWerte& grid = *win->Werte;
    // The alpha bits are set because the picture's pixels are compared as whole opaque QRgb
    // values.
    const QRgb low = ColorToRgb(grid.Colours[0]) | 0xFF000000u;
    const QRgb high = ColorToRgb(grid.Colours[255]) | 0xFF000000u;
    ASSERT_NE(low, high);
    // Walks the diagonal: x = y = 99 is the last pixel of the first quarter, 100 the first of the
    // opposite one.
    for (int y : {0, 50, 99}) EXPECT_EQ(pic->ScanLine(y)[y], low) << y;
    for (int y : {100, 150, 199}) EXPECT_EQ(pic->ScanLine(y)[y], high) << y;
    const QRgb two = pic->ScanLine(50)[150], three = pic->ScanLine(150)[50];
    EXPECT_EQ(pic->ScanLine(0)[199], two);
    EXPECT_EQ(pic->ScanLine(199)[0], three);
    for (QRgb c : {low, high, three}) EXPECT_NE(two, c);
    // The caption counts from 1 while Number counts from 0. No axis was set, so the sizes are 0.00
    // with empty units.
    EXPECT_EQ(win->windowTitle(), "1.grad (0.00  x 0.00 ) - (2px x 2px)");
}
