// Picture import: pixel colours become values red + green + blue, one image window of
// 1000 nm x 1000 nm per picture; bad files raise before any window exists.
#include "core/screenname.h"
#include "core/werte.h"
#include "formats/picture/picture.h"
#include "platform/errors.h"
#include "testsupport.h"
#include "windows/image/imagewin.h"
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The colours fill the picture row by row from the left, so the list needs w * h entries; the
// iterator isn't checked against its end.
QImage Pixels(int w, int h, std::initializer_list<QRgb> colours, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(w, h, format);
    auto it = colours.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, *it++);
    return img;
}

std::vector<TForm2*> ImageWindows()
{
    std::vector<TForm2*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TForm2*>(w)) out.push_back(f);
    return out;
}

// Records the image windows open before the test body, so that what a test creates is found by
// difference. Windows left by other tests therefore neither count as new nor get deleted.
class PictureImport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<TForm2*> before = ImageWindows();
    ~PictureImport() override
    {
        // NewWindows hands back its own list, so deleting windows doesn't disturb the list being
        // walked.
        for (TForm2* w : NewWindows()) delete w;
    }
    std::vector<TForm2*> NewWindows() const
    {
        std::vector<TForm2*> out;
        for (TForm2* w : ImageWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) out.push_back(w);
        return out;
    }
    QString Save(const QImage& img, const char* name)
    {
        const QString p = dir.filePath(QString::fromLatin1(name));
        // QImage::save picks the format from the suffix of the name, so ".png" or ".bmp" decides
        // which reader the test exercises.
        EXPECT_TRUE(img.save(p));
        return p;
    }
    // Loads one file and returns its window's grid.
    TWerte& LoadOne(const QString& file)
    {
        // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. The
        // returned grid belongs to a window that stays open until the fixture is destroyed.
        EXPECT_EQ(LoadPictureFile(file), 0);
        const auto made = NewWindows();
        EXPECT_EQ(made.size(), 1u);
        return *made.back()->Werte;
    }
};

}  // namespace

TEST(PictureValues, SumOfTheColourComponents)
{
    struct Case {
        const char* what;
        QImage image;
        double expected;
    };
    QImage indexed(1, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(10, 20, 30)});
    // The pixel stores index 1, so the sum has to come from the colour table: 10 + 20 + 30 = 60.
    // Entry 0 would give 6.
    indexed.setPixel(0, 0, 1);
    QImage gray16(1, 1, QImage::Format_Grayscale16);
    // Full-scale 16-bit grey must come out on the 8-bit scale, 3 * 255 = 765, the same as white.
    reinterpret_cast<quint16*>(gray16.scanLine(0))[0] = 0xFFFF;
    // The alpha case needs ARGB32, as RGB32 wouldn't keep the 10. Its sum stays 100 + 50 + 25 =
    // 175, not scaled by the opacity.
    const std::vector<Case> cases = {
        {"white", Pixels(1, 1, {qRgb(255, 255, 255)}), 765},
        {"pure red", Pixels(1, 1, {qRgb(255, 0, 0)}), 255},
        {"black", Pixels(1, 1, {qRgb(0, 0, 0)}), 0},
        {"alpha is ignored", Pixels(1, 1, {qRgba(100, 50, 25, 10)}, QImage::Format_ARGB32), 175},
        {"palette entry", indexed, 60},
        {"16-bit grey", gray16, 765},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> v = PictureValues(c.image);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0], c.expected);
    }
}

TEST_F(PictureImport, PngOfThreeByTwoKeepsColumnsAndRows)
{
    // Each pixel has a different sum, the last being 6 + 7 + 8 = 21, so swapped axes or flipped
    // rows can't pass.
    const QImage img = Pixels(3, 2, {qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0),   //
                                     qRgb(0, 4, 0), qRgb(0, 5, 0), qRgb(6, 7, 8)});
    TWerte& w = LoadOne(Save(img, "three_by_two.png"));
    ASSERT_EQ(w.Width, 3);
    ASSERT_EQ(w.Height, 2);
    const double expected[2][3] = {{1, 2, 3}, {4, 5, 21}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(w.GetValue(x, y), expected[y][x]) << x << "," << y;
}

TEST_F(PictureImport, BmpWindowIsNamedAndScaled)
{
    TWerte& w = LoadOne(Save(Pixels(2, 1, {qRgb(255, 255, 255), qRgb(10, 0, 0)}), "white.bmp"));
    EXPECT_EQ(w.GetValue(0, 0), 765);
    EXPECT_EQ(w.GetValue(1, 0), 10);
    EXPECT_EQ(w.XUnit, "nm");
    EXPECT_EQ(w.YUnit, "nm");
    // The picture is 2 x 1 pixels, yet both sides are 1000: the window size doesn't follow the
    // aspect ratio.
    EXPECT_EQ(w.XSize, 1000.0);
    EXPECT_EQ(w.YSize, 1000.0);
    EXPECT_EQ(w.XOffset, 0.0);
    EXPECT_EQ(w.YOffset, 0.0);
    EXPECT_EQ(w.ZUnit, "counts");
    EXPECT_FALSE(w.UpdateLock);   // finished
    EXPECT_EQ(w.Max, 765);        // range of the non-zero values
    EXPECT_EQ(w.Min, 10);
    TForm2* win = NewWindows().back();
    EXPECT_EQ(win->ScreenName->Name, "white");
    EXPECT_EQ(win->ScreenName->Ext, ".bmp");
    EXPECT_EQ(win->ScreenName->TypeText, "Image");
    EXPECT_TRUE(win->isVisible());
}

TEST_F(PictureImport, BadFilesRaiseAndLeaveNoWindow)
{
    const QString broken = dir.filePath("broken.png");
    // A correct PNG signature followed by zeros gets past recognition by signature and fails only
    // when the contents are read.
    ASSERT_TRUE(WriteBytes(broken, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\0')));
    const QString text = dir.filePath("text.bmp");
    ASSERT_TRUE(WriteBytes(text, "not a picture"));
    const QString empty = dir.filePath("empty.png");
    ASSERT_TRUE(WriteBytes(empty, QByteArray()));
    for (const QString& f : {dir.filePath("missing.png"), broken, text, empty, dir.path()}) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_THROW(LoadPictureFile(f), EInOutError);
    }
    // Checked after all five loads, so a window left behind by one of them would show here.
    EXPECT_TRUE(NewWindows().empty());
}
