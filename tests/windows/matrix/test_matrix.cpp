// The matrix window and its setup dialog: "New Matrix", the cell layout, editing and
// paste, the headers with real coordinates, Set Size, Make Image, duplicate and close.
#include "core/bar.h"
#include "tests/windows/windowfunctions/app_fixture.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "windows/image/imagewin.h"
#include "windows/base/floatspinedit.h"
#include "windows/tables/cellvalue.h"
#include "windows/tables/matrixsetup.h"
#include "windows/tables/matrixwin.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <set>

namespace {

// Each test starts with a fresh application and one setup dialog. The helpers count cells from 1,
// because column 0 and row 0 of the grid hold the headers, while Werte counts from 0. The value at
// (x, y) therefore sits in cell (x + 1, y + 1).
class Matrix : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The pointer is not kept here: the tests and TearDown reach the dialog through the global
        // matrixsetup.
        new Tmatrixsetup;
    }
    void TearDown() override
    {
        // The dialog goes first, while the application it was built in still stands; this reverses
        // the order of SetUp.
        delete matrixsetup;
        AppFixture::TearDown();
    }

    // What a cell editor does when it commits its text.
    static void Type(Tmatrixwin* m, int c, int r, const QString& text)
    {
        // The model has no header cells, so both grid coordinates drop by one: cell (3, 2) is
        // model row 1, column 2. A failing assertion ends only this helper, and the calling test
        // runs on.
        TSheetModel* model = m->grid->Model();
        ASSERT_TRUE(model->setData(model->index(r - 1, c - 1), text, Qt::EditRole));
    }
    static QString Cell(Tmatrixwin* m, int c, int r) { return m->grid->Cells(c, r); }
    // Tests only whether the cell has a background at all, so it would accept another colour too.
    static bool Red(Tmatrixwin* m, int c, int r)
    {
        TSheetModel* model = m->grid->Model();
        return model->data(model->index(r - 1, c - 1), Qt::BackgroundRole).isValid();
    }
    static QString Header(Tmatrixwin* m, Qt::Orientation o, int i)
    {
        return m->grid->Model()->headerData(i - 1, o, Qt::DisplayRole).toString();
    }
    // The window that the action registers (the list may sort its entries).
    template <class T>
    T* Made(QAction* action)
    {
        // Identifies the new window by comparing the registered pointers before and after the
        // action, since its position in the list is not fixed. The result is null when nothing was
        // registered and also when the new window is not a T, so callers must assert it before
        // use.
        std::set<Tbasewin*> before;
        // The bound is inclusive in both loops: GetWerteCount() itself is used as an index too.
        for (int i = 0; i <= form->GetWerteCount(); ++i) before.insert(form->GetWerte(i));
        action->trigger();
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (!before.count(form->GetWerte(i))) return dynamic_cast<T*>(form->GetWerte(i));
        return nullptr;
    }
    // A registered W x H matrix holding 10 x + y at (x, y), its cells filled.
    Tmatrixwin* MakeMatrix(int w, int h)
    {
        // The values name their own position as long as h is at most 10: (2, 1) holds 21 and (3,
        // 2) holds 32. A swapped x and y therefore shows up in the tests.
        auto* m = new Tmatrixwin(w, h, MakeName("img", form->WindowCount));
        form->AddWerte(m);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m->Werte->SetValue(x, y, 10 * x + y);
        // The loop writes to Werte directly and not through the grid, so the cells are filled from
        // it afterwards.
        m->FillGridFromData();
        return m;
    }
};

} // namespace

TEST_F(Matrix, NewMatrixMakesAnEmptyFiveByFiveWindow)
{
    auto* m = Made<Tmatrixwin>(form->Menumatrix);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ScreenName->Name, "Data0");
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->Werte->Width, 5);
    EXPECT_EQ(m->Werte->Height, 5);
    // Five values plus the header column; the rows count the same way.
    EXPECT_EQ(m->grid->ColCount(), 6);
    EXPECT_EQ(m->grid->RowCount(), 6);
    EXPECT_EQ(m->Werte->XSize, 1000.0);
    EXPECT_EQ(m->Werte->YSize, 1000.0);
    EXPECT_EQ(m->Werte->XUnit, "nm");
    EXPECT_EQ(m->Werte->YUnit, "nm");
    EXPECT_EQ(m->Werte->ZUnit, "a.u.");
    EXPECT_EQ(m->Werte->Bitmap, nullptr);     // a matrix renders no picture
    EXPECT_EQ(m->width(), 600);
    EXPECT_EQ(m->height(), 300);
    // QImage equality also compares the pixel format, so the tool icon is brought to RGB32 before
    // the comparison.
    EXPECT_EQ(m->NIcon->ToImage(), form->toolicons[12].toImage().convertToFormat(QImage::Format_RGB32));
    // A new matrix shows blank cells, whereas a stored 0 that is filled into the grid reads "0",
    // as the next test shows.
    EXPECT_TRUE(Cell(m, 1, 1).isEmpty());

    // Active, it enables only the resize tool, which opens the setup dialog for it.
    form->SetActiveWin(m);
    // One comparison covers both directions: the resize tool has to be enabled and each other
    // window tool disabled.
    for (QAction* t : form->WindowTools()) EXPECT_EQ(t->isEnabled(), t == form->ToolResize) << t->objectName().toStdString();
    form->ToolResize->trigger();
    EXPECT_TRUE(matrixsetup->isVisible());
    EXPECT_EQ(matrixsetup->Target, m);
    EXPECT_EQ(matrixsetup->windowTitle(), "Setup for " + m->ScreenName->FullName());

    // Saving a matrix asks nothing and writes nothing.
    TestUi().Clear();
    form->MenuSaveClick();
    EXPECT_TRUE(TestUi().Calls.empty());
}

TEST_F(Matrix, ValuesSitOneCellRightAndDown)
{
    Tmatrixwin* m = MakeMatrix(3, 2);
    EXPECT_EQ(m->grid->ColCount(), 4);
    EXPECT_EQ(m->grid->RowCount(), 3);
    EXPECT_EQ(Cell(m, 3, 2), "21");           // x = 2, y = 1
    EXPECT_EQ(Cell(m, 1, 1), "0");
    // The width is 100 pixels per grid column with the header included: 4 columns give 400, and
    // the 6 columns of a new matrix give 600.
    EXPECT_EQ(m->width(), 400);

    // A wide matrix is capped at 800 pixels.
    Tmatrixwin* wide = MakeMatrix(20, 1);
    EXPECT_EQ(wide->width(), 800);
    wide->Werte->SetValue(0, 0, 0.1);
    wide->FillGridFromData();
    EXPECT_EQ(Cell(wide, 1, 1), "0.1");
}

TEST_F(Matrix, EditingAndPasteStoreAtTheValueBehindTheCell)
{
    Tmatrixwin* m = MakeMatrix(3, 2);
    Type(m, 3, 2, "2.5");                       // the last row: the grid never grows
    EXPECT_EQ(m->grid->RowCount(), 3);
    EXPECT_EQ(m->Werte->Height, 2);
    EXPECT_EQ(m->Werte->GetValue(2, 1), 2.5);
    // Text that is no number is not rejected: the cell turns red and BadNumber is stored behind
    // it.
    Type(m, 1, 1, "abc");
    EXPECT_EQ(m->Werte->GetValue(0, 0), BadNumber);
    EXPECT_TRUE(Red(m, 1, 1));
    // Shown text and stored value can differ: the cell shows 1e100 while Werte keeps the full
    // 2e100, so the text must not be taken as the source of the value.
    Type(m, 2, 1, "2e100");
    EXPECT_EQ(Cell(m, 2, 1), "1e100");
    EXPECT_EQ(m->Werte->GetValue(1, 0), 2e100);

    // Pasting starts at the current cell. From column 2 only two columns are left, so the third
    // field of the first line is dropped, and the third line falls below the last row.
    m->grid->SetCurrent(2, 1);
    QGuiApplication::clipboard()->setText("1,5\t7\tcut off\r\n1.234,5\r\nno row\r\n");
    QTest::keyClick(m->grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(m, 2, 1), "1.5");
    EXPECT_EQ(m->Werte->GetValue(1, 0), 1.5);
    EXPECT_EQ(m->Werte->GetValue(2, 0), 7);
    // Each comma becomes a point and no thousands separator is recognised: "1,5" turns into the
    // number 1.5, but "1.234,5" turns into "1.234.5", which is none.
    EXPECT_EQ(Cell(m, 2, 2), "1.234.5");
    EXPECT_EQ(m->Werte->GetValue(1, 1), BadNumber);
    EXPECT_EQ(m->Werte->GetValue(0, 0), BadNumber);   // every cell is re-read
    EXPECT_EQ(m->grid->ColCount(), 4);
    EXPECT_EQ(m->grid->RowCount(), 3);
}

TEST_F(Matrix, RealCoordinatesFollowEachHeadersAxis)
{
    Tmatrixwin* m = MakeMatrix(100, 50);
    // 1000 over 100 columns and 500 over 50 rows both give a step of 10. The differing units are
    // what tells the two axes apart in the headers.
    m->Werte->XSize = 1000;
    m->Werte->YSize = 500;
    m->Werte->YUnit = QString::fromUtf8("µm");
    EXPECT_EQ(Header(m, Qt::Horizontal, 10), "10");
    EXPECT_EQ(Header(m, Qt::Vertical, 3), "3");
    m->menucoord->trigger();                    // a check item: toggles itself
    ASSERT_TRUE(m->menucoord->isChecked());
    // Columns run along x, rows along y.
    EXPECT_EQ(Header(m, Qt::Horizontal, 10), "10 (100.00nm)");
    EXPECT_EQ(Header(m, Qt::Vertical, 3), QString::fromUtf8("3 (30.00µm)"));
    EXPECT_EQ(Header(m, Qt::Horizontal, 1), "1 (10.00nm)");
    m->menucoord->trigger();
    EXPECT_EQ(Header(m, Qt::Horizontal, 10), "10");
}

TEST_F(Matrix, SetupDialogFillsFromTheGrid)
{
    Tmatrixwin* m = MakeMatrix(4, 3);
    TWerte& w = *m->Werte;
    w.XOffset = 5;
    w.YOffset = 7;
    w.XSize = 0;                                // no extent: offered as 1000
    w.YSize = 250;
    // Each row gives the units stored in the data and the list indices the dialog should select.
    // The first row moves all three boxes away from 4, 4 and 0, so the second proves that
    // unmatched units set the defaults again and do not keep the previous selection.
    const struct { QString x, y, z; int xi, yi, zi; } cases[] = {
        {QString::fromUtf8("µm"), "pA", "counts", 3, 16, 17},
        {"weird", "", "V  x", 4, 4, 0},         // no match: the defaults stay
        {"nm", "nm", "a.u.", 4, 4, 0},
    };
    for (const auto& c : cases) {
        w.XUnit = c.x;
        w.YUnit = c.y;
        w.ZUnit = c.z;
        // Triggered once per row, because the boxes are filled when the dialog is opened for the
        // window.
        m->Menusize->trigger();
        EXPECT_EQ(matrixsetup->xunit->currentIndex(), c.xi) << c.x.toStdString();
        EXPECT_EQ(matrixsetup->yunit->currentIndex(), c.yi) << c.y.toStdString();
        EXPECT_EQ(matrixsetup->zunit->currentIndex(), c.zi) << c.z.toStdString();
    }
    EXPECT_EQ(matrixsetup->xstart->value(), 5);
    EXPECT_EQ(matrixsetup->ystart->value(), 7);
    EXPECT_EQ(matrixsetup->xabs->value(), 1000);
    EXPECT_EQ(matrixsetup->yabs->value(), 250);
    EXPECT_EQ(matrixsetup->PixX->value(), 4);
    EXPECT_EQ(matrixsetup->PixY->value(), 3);
    EXPECT_EQ(Tmatrixsetup::Units().size(), 30);
    // The last of the 30 entries, so a unit inserted or removed before it is noticed here.
    EXPECT_EQ(Tmatrixsetup::UnitIndex("deg"), 29);
    EXPECT_EQ(Tmatrixsetup::UnitIndex(QString::fromUtf8("Å")), 5);
}

TEST_F(Matrix, SetupOkResizesAndWritesTheAxes)
{
    Tmatrixwin* m = MakeMatrix(3, 2);
    Type(m, 1, 1, "abc");                       // a text the resize must not disturb
    m->Menusize->trigger();
    // Grows one direction and shrinks the other in a single step: 3 x 2 becomes 5 x 1, so columns
    // are added while the second row is lost.
    matrixsetup->PixX->setValue(5);
    matrixsetup->PixY->setValue(1);
    matrixsetup->xstart->setValue(2);
    matrixsetup->xabs->setValue(50);
    matrixsetup->yabs->setValue(20);
    matrixsetup->xunit->setCurrentIndex(3);
    matrixsetup->yunit->setCurrentText("furlong");   // typed units are taken as they stand
    matrixsetup->zunit->setCurrentIndex(7);
    matrixsetup->Button1->click();
    EXPECT_FALSE(matrixsetup->isVisible());

    const TWerte& w = *m->Werte;
    EXPECT_EQ(w.Width, 5);
    EXPECT_EQ(w.Height, 1);
    EXPECT_EQ(w.XOffset, 2);
    EXPECT_EQ(w.XSize, 50);
    EXPECT_EQ(w.YSize, 20);
    EXPECT_EQ(w.XUnit, QString::fromUtf8("µm"));
    EXPECT_EQ(w.YUnit, "furlong");
    EXPECT_EQ(w.ZUnit, "V");
    EXPECT_EQ(m->grid->ColCount(), 6);
    EXPECT_EQ(m->grid->RowCount(), 2);
    EXPECT_EQ(m->width(), 600);
    // Old values stay top-left under their texts; new cells are empty with value 0.
    EXPECT_EQ(w.GetValue(2, 0), 20);
    EXPECT_EQ(Cell(m, 3, 1), "20");
    EXPECT_EQ(Cell(m, 1, 1), "abc");
    // The resize keeps the text together with its value: "abc" still stands for BadNumber.
    EXPECT_EQ(w.GetValue(0, 0), BadNumber);
    EXPECT_EQ(w.GetValue(4, 0), 0);
    EXPECT_TRUE(Cell(m, 5, 1).isEmpty());
    // An empty new cell counts as 0 and is not marked as a bad number.
    EXPECT_FALSE(Red(m, 5, 1));

    // Cancel changes nothing.
    m->Menusize->trigger();
    matrixsetup->PixX->setValue(9);
    matrixsetup->Button2->click();
    EXPECT_EQ(m->Werte->Width, 5);
}

TEST_F(Matrix, SetupRefusesHugeSizesAndForgetsDeletedTargets)
{
    Tmatrixwin* m = MakeMatrix(3, 2);
    m->Menusize->trigger();
    EXPECT_EQ(matrixsetup->PixX->minimum(), 1);   // the grid always shows one column
    // Together these ask for 10^10 values. The boxes accept each number alone, so the refusal has
    // to come from the OK handler.
    matrixsetup->PixX->setValue(100000);
    matrixsetup->PixY->setValue(100000);
    // A valid change next to the refused size: XSize must still be 1000 below, which holds only if
    // the size is checked before the axes are written.
    matrixsetup->xabs->setValue(77);
    // The handler is called directly, so the exception reaches this check without passing through
    // Qt's signal delivery.
    EXPECT_THROW(matrixsetup->Button1Click(), ERangeError);
    EXPECT_EQ(m->Werte->Width, 3);              // nothing changed, the dialog stays open
    EXPECT_EQ(m->Werte->XSize, 1000);
    EXPECT_EQ(m->grid->ColCount(), 4);
    EXPECT_TRUE(matrixsetup->isVisible());

    // The dialog is still open on this matrix when it is deleted, so its Target has to become null
    // without help from the dialog's user.
    form->DeleteWerte(m);
    EXPECT_EQ(matrixsetup->Target, nullptr);
    // A size that would be accepted, so the refusal above cannot be what happens now.
    matrixsetup->PixX->setValue(2);
    matrixsetup->PixY->setValue(2);
    matrixsetup->Button1Click();                // no target: only closes
    EXPECT_FALSE(matrixsetup->isVisible());
}

TEST_F(Matrix, MakeImageShowsTheValuesAsANewImage)
{
    Tmatrixwin* m = MakeMatrix(4, 3);
    // A history entry to recognise: the image must carry it on without adding another.
    m->ScreenName->History.Add("Data");
    m->Werte->XUnit = "pm";
    // Values that no default is expected to give, so the checks below can tell a reset scale bar
    // from a copied one.
    m->Werte->ScaleBar->Length = 12345;
    m->Werte->ScaleBar->PosX = 0.123;
    auto* image = Made<TForm2>(m->Menuimage);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->Werte->Width, 4);
    EXPECT_EQ(image->Werte->Height, 3);
    // Its window keeps the aspect and is large enough to see and zoom.
    EXPECT_EQ(image->size(), QSize(85, 64));
    EXPECT_EQ(image->Picture()->Width(), 85);
    EXPECT_EQ(image->Werte->GetValue(3, 2), 32);
    EXPECT_EQ(image->Werte->XUnit, "pm");
    // The image owns its data; sharing it would let changes in one window reach the other.
    EXPECT_NE(image->Werte.get(), m->Werte.get());
    EXPECT_EQ(image->ScreenName->Name, "img");
    EXPECT_EQ(image->ScreenName->HistoryText(), "Data ");   // no step of its own
    EXPECT_EQ(image->ScreenName->Number, 1);                // the number it was registered under
    EXPECT_TRUE(image->windowTitle().startsWith(image->ScreenName->FullName()));
    EXPECT_EQ(Filewin->filelist->ItemAt(form->IndexOfWerte(image))->text(), image->ScreenName->Caption());
    // Range from the non-zero values; the scale bar takes its defaults again.
    EXPECT_EQ(image->Werte->Min, 0);
    EXPECT_EQ(image->Werte->Max, 32);
    EXPECT_GT(image->Werte->ScaleBar->Length, 0);
    EXPECT_NE(image->Werte->ScaleBar->Length, 12345);
    EXPECT_NE(image->Werte->ScaleBar->PosX, 0.123);
    EXPECT_NE(image->Werte->Bitmap, nullptr);
    EXPECT_EQ(m->Werte->Bitmap, nullptr);                   // the matrix stays as it was
    EXPECT_EQ(m->Werte->ScaleBar->Length, 12345);
}

TEST_F(Matrix, DuplicateFromTheListAndCloseOnlyHides)
{
    Tmatrixwin* m = MakeMatrix(3, 2);
    m->Werte->XUnit = "pm";
    // The duplicate action works on the selected list entry, so the matrix has to be selected
    // first.
    Filewin->filelist->Select(Filewin->filelist->RowOf(m));
    auto* copy = Made<Tmatrixwin>(Filewin->ItemDouble);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ScreenName->HistoryText(), "copy ");
    EXPECT_EQ(copy->ScreenName->Number, 1);
    EXPECT_EQ(copy->Werte->Width, 3);
    EXPECT_EQ(copy->Werte->XUnit, "pm");
    // The copy is again a matrix and renders no picture, unlike the window that Make Image
    // creates.
    EXPECT_EQ(copy->Werte->Bitmap, nullptr);
    EXPECT_EQ(copy->Werte->GetValue(2, 1), 21);
    EXPECT_EQ(Cell(copy, 3, 2), "21");
    EXPECT_EQ(copy->grid->RowCount(), 3);
    EXPECT_TRUE(copy->isVisible());

    // Closing must not delete the window: it stays registered with its values, and the following
    // lines still use the pointer.
    copy->close();
    EXPECT_FALSE(copy->isVisible());
    const int row = form->IndexOfWerte(copy);
    EXPECT_EQ(row, 1);
    // The brackets in the list mark an entry whose window is hidden.
    EXPECT_EQ(ItemText(row), "[ " + copy->ScreenName->Caption() + " ]");
    EXPECT_EQ(copy->Werte->GetValue(2, 1), 21);
}
