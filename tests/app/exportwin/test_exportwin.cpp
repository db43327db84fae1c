// Export dialog: preview sizes, the scale bar scaled with the export height and put
// back on closing, colour and FLIM bar placement in the written pictures, every output
// type, the save dialog per format, the menu command, and a grid whose window goes.
#include "tests/app/opendispatch/open_fixture.h"
#include "core/bar.h"
#include "core/flimwerte.h"
#include "windows/windowfunctions.h"
#include "windows/linegraph/specwin.h"
#include "app/exportwin.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include <QCheckBox>
#include <QDomDocument>
#include <QTest>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <unzip.h>

namespace {

QByteArray ZipEntry(const QString& fileName, const char* entry)
{
    QByteArray bytes;
    unzFile uf = unzOpen(QFile::encodeName(fileName).constData());
    if (!uf) return bytes;
    if (unzLocateFile(uf, entry, 1) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK) {
        char block[1024];
        for (int n; (n = unzReadCurrentFile(uf, block, sizeof block)) > 0;) bytes.append(block, n);
        unzCloseCurrentFile(uf);
    }
    unzClose(uf);
    return bytes;
}

TColor PixelAt(const QImage& img, int x, int y) { return RgbToColor(img.pixel(x, y)); }

// Where one bar lands, worked out as the export does, with the canvas font: the preview
// canvas keeps the font of the last text drawn on it (the scale bar's label when the
// dialog opened), at size h / 20. Its bold face may be wider than the regular one.
struct BarPlace {
    int S, M, T, B;
};
BarPlace PlaceOf(int w, int h, double max, double min, const TFont& font)
{
    TBitmap probe(1, 1);
    TCanvas& c = probe.Canvas();
    c.Font = font;
    c.Font.Size = h / 20;
    const QString maxText = FloatToStrFixed(max, 2), minText = FloatToStrFixed(min, 2);
    const int mh = c.TextHeight(maxText), nh = c.TextHeight(minText);
    BarPlace p;
    p.S = std::max({nearest(w * 0.2), c.TextWidth(maxText) + 4, c.TextWidth(minText) + 4});
    p.M = nearest(p.S * 0.2);
    p.T = nearest(c.Font.Size + (mh / 2) * 1.2);
    p.B = h - (nh / 2) * 2;
    return p;
}

} // namespace

class ExportTest : public OpenFixture {
protected:
    void SetUp() override
    {
        OpenFixture::SetUp();
        new Texportwin;
    }
    void TearDown() override
    {
        delete Exportwin;
        OpenFixture::TearDown();
    }

    // An image window of w x h, values c + 10 r + 1, 100 x 50 nm.
    TForm2* Image(int w, int h, bool flim = false)
    {
        TForm2* win = flim ? NewFlimWindow(w, h) : NewImageWindow(w, h);
        TWerte& g = *win->Werte;
        g.XSize = 100;
        g.YSize = 50;
        g.XUnit = g.YUnit = QStringLiteral("nm");
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                SetImageValue(win, c, r, c + 10.0 * r + 1);
                if (flim) SetFlimValue2(win, c, r, 5.0 * (c + r) + 2);
            }
        FinishWindow(win);
        return win;
    }

    // Saves through the "Save" button with the format item; returns the written file.
    QString SaveAs(int formatIndex, const QString& name)
    {
        Exportwin->format->setCurrentIndex(formatIndex);
        TestUi().FileAnswers.push_back(TFileChoice{true, {out.filePath(name)}, 1});
        Exportwin->Button1->click();
        return out.filePath(name);
    }

    QTemporaryDir out;
};

TEST_F(ExportTest, FormAsBuilt)
{
    EXPECT_EQ(Exportwin->windowTitle(), "Export Image");
    EXPECT_EQ(Exportwin->Panel1->height(), 128);
    const QStringList items = {"BMP-Image", "PNG-Image", "JPG-Image", "ODG-Drawing", "STP-WSxM-File", "TXT-Textfile"};
    ASSERT_EQ(Exportwin->format->count(), items.size());
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(Exportwin->format->itemText(i), items[i]);
    EXPECT_EQ(Exportwin->format->currentIndex(), 0);
    EXPECT_EQ(Exportwin->iwidth->value(), 512);
    EXPECT_EQ(Exportwin->iHeight->maximum(), 10000);
    EXPECT_EQ(Exportwin->iwidth->minimum(), 1);
    EXPECT_TRUE(Exportwin->scalebar->isChecked());
    EXPECT_FALSE(Exportwin->showcolorbar->isChecked());
    EXPECT_EQ(Exportwin->imageoptions->title(), "Image Setup");
}

TEST_F(ExportTest, PreviewSizeFollowsGridThenWidth)
{
    TForm2* win = Image(256, 128);
    form->MenuexportClick();
    EXPECT_TRUE(Exportwin->isVisible());
    EXPECT_EQ(Exportwin->Werte, win->Werte.get());
    EXPECT_EQ(Exportwin->iwidth->value(), 256);
    EXPECT_EQ(Exportwin->iHeight->value(), 128);
    EXPECT_EQ(Exportwin->Preview()->Width(), 256);
    EXPECT_EQ(Exportwin->Preview()->Height(), 128);

    Exportwin->iwidth->setValue(512);   // the height follows the data aspect
    EXPECT_EQ(Exportwin->iHeight->value(), 256);
    EXPECT_EQ(Exportwin->Preview()->Height(), 256);
    Exportwin->iHeight->setValue(100);  // and can then be set freely
    EXPECT_EQ(Exportwin->iwidth->value(), 512);
    EXPECT_EQ(Exportwin->Preview()->Width(), 512);
    EXPECT_EQ(Exportwin->Preview()->Height(), 100);

    // Every picture format writes the preview at its size.
    for (auto [index, name] : {std::pair{0, "p.bmp"}, {1, "p.png"}, {2, "p.jpg"}}) {
        const QImage img(SaveAs(index, name));
        EXPECT_EQ(img.size(), QSize(512, 100)) << name;
    }
}

TEST_F(ExportTest, MenuOnlyForImageWindows)
{
    form->MenuexportClick();   // no active window
    EXPECT_FALSE(Exportwin->isVisible());
    Tspecwin* graph = NewSpectrumWindow();
    FinishWindow(graph);
    form->MenuexportClick();
    EXPECT_FALSE(Exportwin->isVisible());
}

TEST_F(ExportTest, ScaleBarGrowsWithHeightAndComesBackOnClose)
{
    TForm2* a = Image(256, 128);
    Tbar& bar = *a->Werte->ScaleBar;
    bar.Font.Size = 10;
    bar.SetThickness(3);
    Exportwin->ShowExport(a->Werte.get(), a);
    EXPECT_EQ(bar.Font.Size, 10);
    EXPECT_EQ(bar.Thickness, 3);
    Exportwin->iHeight->setValue(320);   // 2.5 times the grid height
    EXPECT_EQ(bar.Font.Size, 25);
    EXPECT_EQ(bar.Thickness, 8);         // 7.5 to the even neighbour
    Exportwin->iHeight->setValue(64);
    EXPECT_EQ(bar.Font.Size, 5);

    // Unchecking hides the bar of the image window itself.
    Exportwin->scalebar->setChecked(false);
    EXPECT_FALSE(bar.Visible);
    Exportwin->scalebar->setChecked(true);
    EXPECT_TRUE(bar.Visible);

    // Opening another grid first gives this one its own bar back, and the other one
    // keeps its own values.
    Exportwin->iHeight->setValue(512);
    TForm2* b = Image(100, 50);
    b->Werte->ScaleBar->Font.Size = 12;
    b->Werte->ScaleBar->SetThickness(2);
    Exportwin->ShowExport(b->Werte.get(), b);
    EXPECT_EQ(bar.Font.Size, 10);
    EXPECT_EQ(bar.Thickness, 3);
    Exportwin->iwidth->setValue(200);   // height 100: twice
    EXPECT_EQ(b->Werte->ScaleBar->Font.Size, 24);
    Exportwin->Button2->click();        // Cancel closes
    EXPECT_FALSE(Exportwin->isVisible());
    EXPECT_EQ(b->Werte->ScaleBar->Font.Size, 12);
    EXPECT_EQ(b->Werte->ScaleBar->Thickness, 2);
    Exportwin->close();                 // a second close changes nothing
    EXPECT_EQ(b->Werte->ScaleBar->Font.Size, 12);
}

TEST_F(ExportTest, ColourBarRightOfThePicture)
{
    TForm2* win = Image(50, 25);
    const TWerte& g = *win->Werte;
    Exportwin->ShowExport(win->Werte.get(), win);
    Exportwin->scalebar->setChecked(false);
    Exportwin->showcolorbar->setChecked(true);
    Exportwin->iwidth->setValue(500);
    ASSERT_EQ(Exportwin->iHeight->value(), 250);

    const BarPlace p = PlaceOf(500, 250, g.Max, g.Min, g.ScaleBar->Font);
    EXPECT_GE(p.S, 100);
    const QImage img(SaveAs(0, "bar.bmp"));
    ASSERT_EQ(img.size(), QSize(500 + p.S, 250));
    EXPECT_EQ(PixelAt(img, 500 + p.S - 1, 0), clWhite);          // the white strip
    EXPECT_EQ(PixelAt(img, 500 + p.S - 1, 249), clWhite);
    const int x = 500 + 10;                                       // the bar, framed black
    EXPECT_EQ(PixelAt(img, x, p.T), clBlack);
    EXPECT_EQ(PixelAt(img, x + 1, p.T + 1), g.Colours[255]);      // Max at the top
    EXPECT_EQ(PixelAt(img, x + 1, p.B - 3), g.Colours[0]);        // Min at the bottom
    EXPECT_EQ(PixelAt(img, x + 1, p.B - 1), clBlack);
    EXPECT_EQ(PixelAt(img, x + p.S - 2 * p.M - 1, p.T + 5), clBlack);
    EXPECT_EQ(PixelAt(img, x + p.S - 2 * p.M, p.T + 5), clWhite);
    // The grid itself fills the left 500 columns.
    EXPECT_NE(PixelAt(img, 250, 125), clWhite);

    // Off again: the picture is the grid alone.
    Exportwin->showcolorbar->setChecked(false);
    EXPECT_EQ(Exportwin->Preview()->Width(), 500);
}

TEST_F(ExportTest, FlimGetsAGreyIntensityBarAfterTheColourBar)
{
    TForm2* win = Image(20, 10, true);
    auto* g = dynamic_cast<TFlimWerte*>(win->Werte.get());
    ASSERT_NE(g, nullptr);
    Exportwin->ShowExport(g, win);
    Exportwin->scalebar->setChecked(false);
    Exportwin->showcolorbar->setChecked(true);
    Exportwin->iwidth->setValue(400);
    ASSERT_EQ(Exportwin->iHeight->value(), 200);

    const BarPlace first = PlaceOf(400, 200, g->Max, g->Min, g->ScaleBar->Font);
    const int w1 = 400 + first.S;
    const BarPlace second = PlaceOf(w1, 200, g->Max2, g->Min2, g->ScaleBar->Font);
    const QImage img(SaveAs(1, "flim.png"));
    ASSERT_EQ(img.size(), QSize(w1 + second.S, 200));
    const int x = w1 + 10;
    EXPECT_EQ(PixelAt(img, x, second.T), clBlack);
    EXPECT_EQ(PixelAt(img, x + 1, second.T + 1), clWhite);        // full intensity on top
    const TColor mid = PixelAt(img, x + 1, (second.T + second.B) / 2);
    EXPECT_TRUE(Red(mid) == Green(mid) && Green(mid) == Blue(mid) && Red(mid) > 64 && Red(mid) < 192);
    EXPECT_EQ(PixelAt(img, w1, 0), clWhite);                      // its strip starts at the old width
    EXPECT_EQ(PixelAt(img, w1 - 1, 0), clWhite);                  // the colour bar's strip
}

TEST_F(ExportTest, TextWsxmAndDrawingOutputs)
{
    TForm2* win = Image(2, 1);
    win->Werte->SetValue(0, 0, 1.5);
    win->Werte->SetValue(1, 0, -2.25);
    Exportwin->ShowExport(win->Werte.get(), win);

    Exportwin->format->setCurrentIndex(5);
    EXPECT_FALSE(Exportwin->imageoptions->isEnabled());
    EXPECT_EQ(ReadBytes(SaveAs(5, "grid.txt")), "0.00\t1.50\t-2.25\r\n");
    Exportwin->format->setCurrentIndex(4);
    EXPECT_TRUE(Exportwin->imageoptions->isEnabled());

    const QString stp = SaveAs(4, "grid.stp");
    win->Werte->SaveWSxM(out.filePath("direct.stp"));
    EXPECT_EQ(ReadBytes(stp), ReadBytes(out.filePath("direct.stp")));

    Exportwin->showcolorbar->setChecked(true);
    const QByteArray xml = ZipEntry(SaveAs(3, "grid.odg"), "content.xml");
    EXPECT_TRUE(xml.contains("<draw:g")) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains(FloatToStrFixed(win->Werte->Max, 2).toUtf8()));
    EXPECT_TRUE(xml.contains(FloatToStrFixed(win->Werte->Min, 2).toUtf8()));
}

// Colour 0 (black) is drawn transparent: in the drawing a black ground must lie under
// every such pixel of the picture, as the PNG shows them, not just under the part as
// large as the window.
TEST_F(ExportTest, DrawingIsBlackWhereThePictureIs)
{
    TForm2* win = Image(64, 64);
    for (int r = 32; r < 64; ++r)
        for (int c = 32; c < 64; ++c) win->Werte->SetValue(c, r, -100);   // the minimum
    win->Werte->RecalcRange();
    for (int i = 0; i < 8; ++i) QTest::keyClick(win, '-');
    ASSERT_LT(win->width(), 32);
    Exportwin->ShowExport(win->Werte.get(), win);
    ASSERT_EQ(Exportwin->iwidth->value(), 64);

    const QImage png(SaveAs(1, "grid.png"));
    ASSERT_EQ(png.size(), QSize(64, 64));
    EXPECT_EQ(PixelAt(png, 60, 60), win->Werte->Colours[0]);
    EXPECT_EQ(PixelAt(png, 60, 60), clBlack);

    const QString odg = SaveAs(3, "grid.odg");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(ZipEntry(odg, "content.xml")));
    std::map<QString, QDomElement> styles;
    const QDomNodeList st = doc.elementsByTagName("style:style");
    for (int i = 0; i < st.size(); ++i)
        styles[st.at(i).toElement().attribute("style:name")] =
            st.at(i).firstChildElement("style:graphic-properties");
    const auto pt = [](const QDomElement& e, const char* a) { return e.attribute(a).chopped(2).toDouble(); };
    // Every point of the picture lies on a black rectangle drawn before it.
    const QDomElement frame = doc.elementsByTagName("draw:frame").at(0).toElement();
    ASSERT_FALSE(frame.isNull());
    const QRectF picture(pt(frame, "svg:x"), pt(frame, "svg:y"), pt(frame, "svg:width"), pt(frame, "svg:height"));
    bool covered = false;
    for (QDomElement e = frame.parentNode().firstChildElement(); e != frame; e = e.nextSiblingElement()) {
        const QDomElement props = styles[e.attribute("draw:style-name")];
        if (e.tagName() != "draw:rect" || props.attribute("draw:fill") != "solid" ||
            props.attribute("draw:fill-color") != "#000000")
            continue;
        covered |= QRectF(pt(e, "svg:x"), pt(e, "svg:y"), pt(e, "svg:width"), pt(e, "svg:height")).contains(picture);
    }
    EXPECT_EQ(picture, QRectF(0, 0, 64, 64));
    EXPECT_TRUE(covered) << ZipEntry(odg, "content.xml").left(1500).toStdString();
    // The embedded picture is see-through exactly where the PNG is black, and shows
    // the PNG's colours elsewhere.
    const QByteArray href = frame.firstChildElement("draw:image").attribute("xlink:href").toUtf8();
    const QImage embedded = QImage::fromData(ZipEntry(odg, href.constData()), "PNG");
    ASSERT_EQ(embedded.size(), QSize(64, 64));
    for (const QPoint p : {QPoint(5, 5), QPoint(40, 10), QPoint(10, 40), QPoint(60, 60), QPoint(33, 33)}) {
        const QRgb e = embedded.pixel(p);
        EXPECT_EQ(qAlpha(e) == 0 ? clBlack : RgbToColor(e), PixelAt(png, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST_F(ExportTest, SaveDialogPerFormatAndFailures)
{
    TForm2* win = Image(4, 4);
    Exportwin->ShowExport(win->Werte.get(), win);
    const char* filters[] = {"BMP-Image (.bmp)|*.bmp", "PNG-Image (.png)|*.png", "JPEG-Image (.jpg)|*.jpg",
                             "OpenOffice Drawing (.odg)|*.odg", "WSxM-File (.stp)|*.stp", "Text-File (.txt)|*.txt"};
    for (int i = 0; i < 6; ++i) {
        Exportwin->format->setCurrentIndex(i);
        TestUi().Clear();
        Exportwin->Button1Click();   // cancelled: nothing written
        ASSERT_EQ(TestUi().Calls.size(), 1u);
        EXPECT_EQ(TestUi().Calls[0].Kind, "save");
        EXPECT_EQ(TestUi().Calls[0].Text, "Save File as");
        EXPECT_EQ(TestUi().Calls[0].Caption, filters[i]);
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // A file that cannot be written is reported (the button's handler shows it).
    TestUi().Clear();
    SaveAs(5, "no/such/dir/grid.txt");
    ASSERT_EQ(TestUi().Messages().size(), 1u);
    EXPECT_EQ(TestUi().Messages()[0].Caption, "Error");
    TestUi().Clear();
    SaveAs(0, "no/such/dir/grid.bmp");
    EXPECT_EQ(TestUi().Messages().size(), 1u);
}

TEST_F(ExportTest, WindowGoneLeavesTheGridAlone)
{
    TForm2* win = Image(8, 4);
    Exportwin->ShowExport(win->Werte.get(), win);
    form->DeleteWerte(win);
    TestUi().Clear();
    Exportwin->Button1Click();   // no dialog: there is nothing to export
    EXPECT_TRUE(TestUi().Calls.empty());
    Exportwin->iwidth->setValue(100);
    Exportwin->SaveInFormat(5, out.filePath("gone.txt"));
    EXPECT_FALSE(QFile::exists(out.filePath("gone.txt")));
    Exportwin->close();
}
