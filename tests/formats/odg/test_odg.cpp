// Drawing writer: the archive is opened with minizip's reader and content.xml parsed,
// so each case checks what a consumer of the file sees.
#include "formats/export/codec/odgwriter.h"
#include "platform/errors.h"
#include "testsupport.h"
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <functional>
#include <unzip.h>

namespace {

// One archive member, unpacked. The method starts at -1, which is no compression method, so an
// unfilled entry cannot pass for a stored one.
struct Entry {
    QString name;
    int method = -1;
    QString comment;
    tm_unz date{};
    QByteArray data;
};

// The entries keep the order of the archive's directory, which the tests check by index. Find
// returns a pointer into that vector, or null when the name is missing, so it must not outlive the
// Archive.
struct Archive {
    bool ok = false;
    QString comment;
    std::vector<Entry> entries;
    const Entry* Find(const QString& name) const
    {
        for (const Entry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

Archive ReadArchive(const QString& fileName)
{
    Archive a;
    unzFile uf = unzOpen(QFile::encodeName(fileName).constData());
    if (!uf) return a;
    char comment[256] = {};
    // The call returns the number of bytes copied or a negative error code, so 0 is a valid, empty
    // comment. The buffer is zeroed beforehand.
    if (unzGetGlobalComment(uf, comment, sizeof comment) >= 0) a.comment = comment;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        unz_file_info info;
        char name[512] = {}, entryComment[256] = {};
        if (unzGetCurrentFileInfo(uf, &info, name, sizeof name, nullptr, 0, entryComment,
                                  sizeof entryComment) != UNZ_OK)
            break;
        Entry e;
        e.name = QString::fromUtf8(name);
        e.method = int(info.compression_method);
        e.comment = entryComment;
        e.date = info.tmu_date;
        if (unzOpenCurrentFile(uf) != UNZ_OK) break;
        char block[1024];
        int n;
        while ((n = unzReadCurrentFile(uf, block, sizeof block)) > 0) e.data.append(block, n);
        unzCloseCurrentFile(uf);
        a.entries.push_back(e);
    }
    unzClose(uf);
    // ok says that the file could be opened as an archive. A member that cannot be opened ends the
    // loop, and the tests notice that by the number of entries.
    a.ok = true;
    return a;
}

// The saved file, read back: archive plus parsed content.
struct Saved {
    Archive archive;
    QDomDocument content;
    QDomDocument manifest;
    // The raw text is kept beside the parsed document because QDomDocument does not preserve the
    // order of attributes, which AttributeOrder needs.
    QByteArray contentText;
    QDomElement Page() const
    {
        // A missing element gives a null QDomElement, and asking that for a child gives null
        // again, so the chain needs no checks in between.
        return content.documentElement().firstChildElement("office:body")
            .firstChildElement("office:drawing").firstChildElement("draw:page");
    }
    QDomElement Styles() const
    {
        return content.documentElement().firstChildElement("office:automatic-styles");
    }
    // The style:style element of that name.
    QDomElement Style(const QString& name) const
    {
        // Graphic and paragraph styles are siblings here, so the search goes by name whatever the
        // kind. Without a match the null element returns empty attributes, and the caller's
        // comparison fails instead of crashing.
        for (QDomElement s = Styles().firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
            if (s.attribute("style:name") == name) return s;
        return {};
    }
    QDomElement GraphicProps(const QDomElement& shape) const
    {
        // Follows the reference a reader of the file would follow: from the shape's style name to
        // the style, and from there to its graphic properties.
        return Style(shape.attribute("draw:style-name")).firstChildElement("style:graphic-properties");
    }
};

Saved SaveAndRead(Todg& odg)
{
    // The folder disappears when this function returns. Everything the tests look at has been read
    // into memory by then.
    QTemporaryDir dir;
    const QString name = dir.filePath("drawing.odg");
    odg.SaveToFile(name);
    Saved s;
    s.archive = ReadArchive(name);
    EXPECT_TRUE(s.archive.ok);
    if (const Entry* c = s.archive.Find("content.xml")) {
        s.contentText = c->data;
        EXPECT_TRUE(s.content.setContent(c->data));
    }
    if (const Entry* m = s.archive.Find("META-INF/manifest.xml")) {
        EXPECT_TRUE(s.manifest.setContent(m->data));
    }
    return s;
}

std::vector<QDomElement> Children(const QDomElement& e)
{
    std::vector<QDomElement> out;
    // Only direct child elements count; text between them is skipped and deeper levels need
    // another call.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out.push_back(c);
    return out;
}

// Attribute names in written order, from the element's first start tag in the text,
// joined by blanks.
QString AttributeOrder(const QByteArray& xml, const QString& startTag)
{
    const QString text = QString::fromUtf8(xml);
    // The blank after the name keeps a longer tag name from matching. It also means that a tag
    // without attributes is not found and gives an empty string.
    const qsizetype at = text.indexOf('<' + startTag + ' ');
    if (at < 0) return {};
    const QString tag = text.mid(at, text.indexOf('>', at) - at);
    QStringList names;
    // A name counts only after white space and before =\", so the tag name itself is left out.
    // Quotes inside a value are escaped in XML, so a value cannot look like an attribute.
    static const QRegularExpression attr(QStringLiteral("\\s([\\w:-]+)=\""));
    for (auto it = attr.globalMatch(tag); it.hasNext();) names << it.next().captured(1);
    return names.join(' ');
}

// An attribute that must hold `value`, or be absent when value is null.
void ExpectOptional(const QDomElement& e, const char* name, const char* value)
{
    // Presence is checked apart from the value because attribute() returns an empty string both
    // for an absent attribute and for an empty one.
    EXPECT_EQ(e.hasAttribute(name), value != nullptr) << name;
    if (value) {
        EXPECT_EQ(e.attribute(name), value) << name;
    }
}

// A picture of one colour. RGB32 carries no alpha, so any transparency in the stored PNG must come
// from the overrides for the transparent colour, as in the StretchDraw test.
class SolidGraphic : public TGraphic {
public:
    SolidGraphic(int w, int h, TColor c) : img_(w, h, QImage::Format_RGB32) { img_.fill(ColorToRgb(c)); }
    int Width() const override { return img_.width(); }
    int Height() const override { return img_.height(); }
    QImage ToImage() const override { return img_; }
    QImage img_;
};

} // namespace

TEST(OdgWriter, EmptyDrawingHasSkeletonOnly)
{
    Todg odg;
    const Saved s = SaveAndRead(odg);
    // The order is part of the check: content first, then the manifest, and pictures after both.
    ASSERT_EQ(s.archive.entries.size(), 2u);
    EXPECT_EQ(s.archive.entries[0].name, "content.xml");
    EXPECT_EQ(s.archive.entries[1].name, "META-INF/manifest.xml");
    EXPECT_EQ(s.archive.comment, "end");
    for (const Entry& e : s.archive.entries) {
        EXPECT_EQ(e.method, 0) << "stored, not deflated";
        EXPECT_EQ(e.comment, "file");
        EXPECT_EQ(e.date.tm_mday, 1u);
        // minizip counts months from 0, so 1 stands for February. The date is fixed, which also
        // lets two saves of one drawing be equal byte for byte.
        EXPECT_EQ(e.date.tm_mon, 1u);
        EXPECT_EQ(e.date.tm_year, 2009u);
        EXPECT_TRUE(e.data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }

    const QDomElement root = s.content.documentElement();
    EXPECT_EQ(root.tagName(), "office:document-content");
    EXPECT_EQ(root.attribute("office:version"), "1.2");
    EXPECT_EQ(root.attribute("xmlns:xlink"), "http://www.w3.org/1999/xlink");
    EXPECT_EQ(AttributeOrder(s.contentText, "office:document-content"),
              "xmlns:draw xmlns:office xmlns:svg xmlns:xlink xmlns:style xmlns:text xmlns:fo "
              "office:version");
    const std::vector<QDomElement> top = Children(root);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].tagName(), "office:automatic-styles");
    // The styles element is written even when there is no style to put into it.
    EXPECT_FALSE(top[0].hasChildNodes());
    EXPECT_EQ(top[1].tagName(), "office:body");
    ASSERT_FALSE(s.Page().isNull());
    EXPECT_FALSE(s.Page().hasChildNodes());
    EXPECT_FALSE(s.Page().hasAttributes());

    const std::vector<QDomElement> files = Children(s.manifest.documentElement());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].attribute("manifest:media-type"), "application/vnd.oasis.opendocument.graphics");
    EXPECT_EQ(files[0].attribute("manifest:version"), "1.2");
    // The first manifest line describes the package itself under the path /, the following ones
    // its members. The manifest does not list itself.
    EXPECT_EQ(files[0].attribute("manifest:full-path"), "/");
    EXPECT_EQ(files[1].attribute("manifest:media-type"), "text/xml");
    EXPECT_EQ(files[1].attribute("manifest:full-path"), "content.xml");
}

TEST(OdgWriter, GroupsCollectShapesOneLevelDeep)
{
    Todg odg;
    odg.EndGroup();                 // nothing open: no effect
    odg.BeginGroup();
    odg.Line(0, 0, 5, 5);
    odg.BeginGroup();               // already open: adds nothing
    odg.Rectangle(0, 0, 5, 5);
    odg.EndGroup();
    odg.EndGroup();                 // already closed
    odg.Ellipse(0, 0, 5, 5);
    const Saved s = SaveAndRead(odg);

    const std::vector<QDomElement> page = Children(s.Page());
    // The first effective EndGroup closes the group however many BeginGroup calls came before, so
    // the ellipse lands on the page beside the group.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].tagName(), "draw:g");
    EXPECT_EQ(page[1].tagName(), "draw:ellipse");
    const std::vector<QDomElement> group = Children(page[0]);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].tagName(), "draw:line");
    EXPECT_EQ(group[1].tagName(), "draw:rect");
    // Counted over the whole document, so an empty group nested somewhere would show up as well.
    EXPECT_EQ(s.content.elementsByTagName("draw:g").count(), 1);
}

TEST(OdgWriter, StyleCounterRunsAcrossKinds)
{
    Todg odg;
    odg.Font.Name = "DejaVu Sans";
    odg.Font.Size = 9;
    odg.Font.Color = RGBToColor(0x12, 0xAB, 0xEF);
    odg.Line(0, 0, 10, 10);
    odg.TextOut(0, 0, "x");
    // All three kinds draw from one counter: the line takes 1, the text 2 and the picture 3,
    // although the picture's frame has no style of its own.
    odg.Draw(4, 6, SolidGraphic(3, 2, clRed));
    // Drawing a picture leaves the pen at its far corner: 4 + 3 and 6 + 2.
    EXPECT_EQ(odg.PenPos.X, 7);
    EXPECT_EQ(odg.PenPos.Y, 8);
    const Saved s = SaveAndRead(odg);

    const std::vector<QDomElement> page = Children(s.Page());
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].attribute("draw:style-name"), "form1");
    EXPECT_EQ(page[1].attribute("draw:style-name"), "text2");
    // A text refers to two styles, the frame to a graphic one and the paragraph to a font one.
    // Both carry the same number.
    EXPECT_EQ(page[1].firstChildElement("draw:text-box").firstChildElement("text:p")
                  .attribute("text:style-name"), "fonttext2");

    const QDomElement text = s.GraphicProps(page[1]);
    EXPECT_EQ(text.attribute("draw:stroke"), "none");
    EXPECT_EQ(text.attribute("draw:fill"), "none");
    EXPECT_EQ(text.attribute("draw:auto-grow-height"), "true");
    EXPECT_EQ(text.attribute("draw:auto-grow-width"), "true");
    const QDomElement font = s.Style("fonttext2");
    EXPECT_EQ(font.attribute("style:family"), "paragraph");
    const QDomElement tp = font.firstChildElement("style:text-properties");
    EXPECT_EQ(tp.attribute("fo:font-family"), "DejaVu Sans");
    // The size is written two points larger than the canvas font: 9 becomes 11pt here, and 11
    // becomes 13pt in TextFrames.
    EXPECT_EQ(tp.attribute("fo:font-size"), "11pt");
    EXPECT_EQ(tp.attribute("fo:color"), "#12ABEF");

    const QDomElement frame = page[2];
    EXPECT_EQ(frame.tagName(), "draw:frame");
    EXPECT_FALSE(frame.hasAttribute("draw:style-name"));
    EXPECT_EQ(frame.attribute("svg:x"), "4pt");
    EXPECT_EQ(frame.attribute("svg:y"), "6pt");
    EXPECT_EQ(frame.attribute("svg:width"), "3pt");
    EXPECT_EQ(frame.attribute("svg:height"), "2pt");
    const QDomElement image = frame.firstChildElement("draw:image");
    // The same path must appear in three places, or a reader cannot find the picture: in this
    // link, in the manifest and as the archive member's name.
    EXPECT_EQ(image.attribute("xlink:href"), "Pictures/image3.png");
    EXPECT_EQ(image.attribute("xlink:type"), "simple");
    EXPECT_EQ(image.attribute("xlink:show"), "embed");
    EXPECT_EQ(image.attribute("xlink:actuate"), "onLoad");

    const std::vector<QDomElement> files = Children(s.manifest.documentElement());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].attribute("manifest:media-type"), "image/png");
    EXPECT_EQ(files[2].attribute("manifest:full-path"), "Pictures/image3.png");

    ASSERT_EQ(s.archive.entries.size(), 3u);
    const Entry& png = s.archive.entries[2];
    EXPECT_EQ(png.name, "Pictures/image3.png");
    EXPECT_EQ(png.method, 0);
    const QImage decoded = QImage::fromData(png.data, "PNG");
    ASSERT_EQ(decoded.size(), QSize(3, 2));
    // The mask drops the alpha byte, so only the colour of the last pixel is compared.
    EXPECT_EQ(decoded.pixel(2, 1) & 0xFFFFFF, 0xFF0000u);
}

// Geometry of the basic shapes, with the pen position each leaves.
TEST(OdgWriter, ShapeGeometry)
{
    using Attrs = std::vector<std::pair<QString, QString>>;
    struct Case {
        const char* what;
        std::function<void(Todg&)> draw;
        QString tag;
        // Only the attributes listed are compared. The chord, for example, says nothing about its
        // y and height.
        Attrs attrs;
        // Shapes with ordered corners leave the pen at the right bottom one: Rectangle(30, 40, 10,
        // 20) ends at 30, 40. The line and the unordered arc leave it at the second point given.
        TPoint pen;
    };
    // Angles come as start and sweep in sixteenths of a degree and are written as start and end:
    // 1440 and 720 give 90 and 135. For the chord 40 / 16 = 2.5 rounds to the even 2, and 48 / 16
    // is 3. Polygon points are relative to the bounding box, whose corner here is 10, 5, so the
    // point 10, 20 becomes 0,15.
    const std::vector<Case> cases = {
        {"line swaps ends", [](Todg& c) { c.Line(10, 0, 0, 10); }, "draw:line",
         {{"svg:x1", "0.00pt"}, {"svg:y1", "10.00pt"}, {"svg:x2", "10.00pt"}, {"svg:y2", "0.00pt"}}, {0, 10}},
        {"line to", [](Todg& c) { c.MoveTo(3, 4); c.LineTo(1, 2); }, "draw:line",
         {{"svg:x1", "1.00pt"}, {"svg:y1", "2.00pt"}, {"svg:x2", "3.00pt"}, {"svg:y2", "4.00pt"}}, {1, 2}},
        {"rectangle ordered", [](Todg& c) { c.Rectangle(30, 40, 10, 20); }, "draw:rect",
         {{"svg:x", "10.00pt"}, {"svg:y", "20.00pt"}, {"svg:width", "20.00pt"}, {"svg:height", "20.00pt"}}, {30, 40}},
        {"fill rect", [](Todg& c) { c.FillRect(Rect(1, 2, 4, 8)); }, "draw:rect",
         {{"svg:x", "1.00pt"}, {"svg:y", "2.00pt"}, {"svg:width", "3.00pt"}, {"svg:height", "6.00pt"}}, {4, 8}},
        {"ellipse ordered", [](Todg& c) { c.Ellipse(20, 30, 10, 5); }, "draw:ellipse",
         {{"svg:x", "10pt"}, {"svg:y", "5pt"}, {"svg:width", "10pt"}, {"svg:height", "25pt"}}, {20, 30}},
        {"arc not ordered", [](Todg& c) { c.Arc(20, 0, 0, 10, 1440, 720); }, "draw:ellipse",
         {{"svg:x", "20pt"}, {"svg:y", "0pt"}, {"svg:width", "-20pt"}, {"svg:height", "10pt"},
          {"draw:kind", "arc"}, {"draw:start-angle", "90"}, {"draw:end-angle", "135"}}, {0, 10}},
        {"chord ordered, angles rounded", [](Todg& c) { c.Chord(20, 10, 0, 0, 40, 8); }, "draw:ellipse",
         {{"svg:x", "0pt"}, {"svg:width", "20pt"}, {"draw:kind", "cut"},
          {"draw:start-angle", "2"}, {"draw:end-angle", "3"}}, {20, 10}},
        {"radial pie", [](Todg& c) { c.RadialPie(0, 0, 8, 8, 0, 5760); }, "draw:ellipse",
         {{"draw:kind", "section"}, {"draw:start-angle", "0"}, {"draw:end-angle", "360"}}, {8, 8}},
        {"polygon", [](Todg& c) { c.Polygon({{10, 20}, {30, 5}, {15, 40}}); }, "draw:polygon",
         {{"svg:x", "10pt"}, {"svg:y", "5pt"}, {"svg:width", "20pt"}, {"svg:height", "35pt"},
          {"svg:viewBox", "0 0 20 35"}, {"draw:points", " 0,15 20,0 5,35"}}, {15, 40}},
        {"pixel", [](Todg& c) { c.SetPixel(3, 4, clRed); }, "draw:rect",
         {{"svg:x", "3.00pt"}, {"svg:y", "4.00pt"}, {"svg:width", "1.00pt"}, {"svg:height", "1.00pt"}}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh canvas for each case starts the pen and the style counter anew, which is why
        // every shape is named form1.
        Todg odg;
        c.draw(odg);
        EXPECT_EQ(odg.PenPos.X, c.pen.X);
        EXPECT_EQ(odg.PenPos.Y, c.pen.Y);
        const Saved s = SaveAndRead(odg);
        const std::vector<QDomElement> page = Children(s.Page());
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].tagName(), c.tag);
        EXPECT_EQ(page[0].attribute("draw:style-name"), "form1");
        for (const auto& [name, value] : c.attrs) EXPECT_EQ(page[0].attribute(name), value) << name.toStdString();
    }
}

TEST(OdgWriter, AttributesInListedOrder)
{
    Todg odg;
    // A dotted pen is one of those that write draw:stroke-dash, so that attribute takes part in
    // the order checked below.
    odg.Pen.Style = TPenStyle::Dot;
    odg.Arc(0, 0, 4, 4, 0, 16);
    odg.Polygon({{1, 1}, {2, 3}});
    const QByteArray xml = Todg::XmlText(odg.Content());
    EXPECT_EQ(AttributeOrder(xml, "draw:ellipse"),
              "draw:style-name svg:x svg:y svg:width svg:height draw:kind draw:start-angle "
              "draw:end-angle");
    EXPECT_EQ(AttributeOrder(xml, "draw:polygon"),
              "draw:style-name svg:x svg:y svg:width svg:height svg:viewBox draw:points");
    // Both shapes have such an element; AttributeOrder reads the first one, which belongs to the
    // arc.
    EXPECT_EQ(AttributeOrder(xml, "style:graphic-properties"),
              "draw:stroke draw:stroke-dash svg:stroke-color svg:stroke-width draw:fill-color "
              "draw:fill");
}

TEST(OdgWriter, PenAndBrushStyles)
{
    // A null pointer means that the attribute must be absent. A solid pen writes no draw:stroke,
    // and the hatched brushes write no draw:fill.
    struct Case { TPenStyle pen; TBrushStyle brush; const char* stroke; const char* dash; const char* fill; };
    // In the dash names _20_ is the encoded form of a blank, as style names in the file may not
    // contain one: Fine_20_Dotted stands for Fine Dotted.
    const Case cases[] = {
        {TPenStyle::Solid, TBrushStyle::Solid, nullptr, nullptr, "solid"},
        {TPenStyle::Clear, TBrushStyle::Clear, "none", nullptr, "none"},
        {TPenStyle::Dash, TBrushStyle::Horizontal, "dash", nullptr, nullptr},
        {TPenStyle::Pattern, TBrushStyle::Cross, "dash", nullptr, nullptr},
        {TPenStyle::Dot, TBrushStyle::Solid, "dash", "Fine_20_Dotted", "solid"},
        {TPenStyle::DashDot, TBrushStyle::Solid, "dash", "Line_20_with_20_Fine_20_Dots", "solid"},
        {TPenStyle::DashDotDot, TBrushStyle::Solid, "dash", "Ultrafine_20_2_20_Dots_20_3_20_Dashes", "solid"},
        {TPenStyle::InsideFrame, TBrushStyle::Solid, "dash", "Ultrafine_20_Dashed", "solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pen) << "/" << int(c.brush));
        Todg odg;
        odg.Pen.Style = c.pen;
        odg.Pen.Width = 3;
        odg.Pen.Color = RGBToColor(0x01, 0x02, 0xA3);
        odg.Brush.Style = c.brush;
        odg.Brush.Color = RGBToColor(0xFE, 0xDC, 0x0B);
        odg.Rectangle(0, 0, 2, 2);
        const Saved s = SaveAndRead(odg);
        const QDomElement style = s.Style("form1");
        EXPECT_EQ(style.attribute("style:family"), "graphic");
        const QDomElement p = style.firstChildElement("style:graphic-properties");
        ExpectOptional(p, "draw:stroke", c.stroke);
        ExpectOptional(p, "draw:stroke-dash", c.dash);
        // Colours and width are written for every style, even for a clear pen and brush. Each
        // colour part takes two digits, so 0x01 appears as 01.
        EXPECT_EQ(p.attribute("svg:stroke-color"), "#0102A3");
        EXPECT_EQ(p.attribute("svg:stroke-width"), "3pt");
        EXPECT_EQ(p.attribute("draw:fill-color"), "#FEDC0B");
        ExpectOptional(p, "draw:fill", c.fill);
    }
}

TEST(OdgWriter, PixelLeavesPenClearAndBrushInColour)
{
    Todg odg;
    odg.SetPixel(3, 4, RGBToColor(0x10, 0x20, 0x30));
    // A pixel is a filled square of one point without outline, and SetPixel changes the canvas's
    // own pen and brush to get it. Code that draws afterwards must set both again.
    EXPECT_EQ(odg.Pen.Style, TPenStyle::Clear);
    EXPECT_EQ(odg.Brush.Color, RGBToColor(0x10, 0x20, 0x30));
    const Saved s = SaveAndRead(odg);
    const QDomElement p = s.GraphicProps(Children(s.Page())[0]);
    EXPECT_EQ(p.attribute("draw:stroke"), "none");
    EXPECT_EQ(p.attribute("draw:fill-color"), "#102030");
}

TEST(OdgWriter, TextFrames)
{
    Todg odg;
    // Size 0 and an empty name ask for the defaults, which TextOut stores back into the canvas
    // font.
    odg.Font.Size = 0;
    odg.Font.Name.clear();
    odg.TextOut(100, 50, QString::fromUtf8("12 µm <&>"));
    // The frame's x is the given one times 1.1, so 100 becomes 110, while y stays 50. The pen then
    // moves on by the frame's size of 10 by 10.
    EXPECT_EQ(odg.PenPos.X, 120);
    EXPECT_EQ(odg.PenPos.Y, 60);
    EXPECT_EQ(odg.Font.Size, 11);        // the canvas keeps the defaults
    EXPECT_EQ(odg.Font.Name, "Arial");
    odg.TextOut(5, 0, "a");              // 5.5 -> 6 and 16.5 -> 16: halves to even
    odg.TextOut(15, 0, "b");
    const Saved s = SaveAndRead(odg);

    const std::vector<QDomElement> page = Children(s.Page());
    ASSERT_EQ(page.size(), 3u);
    const QDomElement frame = page[0];
    EXPECT_EQ(frame.tagName(), "draw:frame");
    EXPECT_EQ(frame.attribute("svg:x"), "110pt");
    EXPECT_EQ(frame.attribute("svg:y"), "50pt");
    EXPECT_EQ(frame.attribute("svg:width"), "10pt");
    EXPECT_EQ(frame.attribute("svg:height"), "10pt");
    // Parsing gives back the original string only if the markup characters were escaped and the
    // micro sign was written as UTF-8.
    EXPECT_EQ(frame.firstChildElement("draw:text-box").firstChildElement("text:p").text(),
              QString::fromUtf8("12 µm <&>"));
    const QDomElement tp = s.Style("fonttext1").firstChildElement("style:text-properties");
    EXPECT_EQ(tp.attribute("fo:font-family"), "Arial");
    EXPECT_EQ(tp.attribute("fo:font-size"), "13pt");
    EXPECT_EQ(page[1].attribute("svg:x"), "6pt");
    EXPECT_EQ(page[2].attribute("svg:x"), "16pt");
}

TEST(OdgWriter, StretchDrawScalesAndKeepsTransparency)
{
    // Two pixels, white on the left and lime on the right, with lime as the transparent colour.
    class Keyed : public SolidGraphic {
    public:
        Keyed() : SolidGraphic(2, 1, clWhite) { img_.setPixel(1, 0, ColorToRgb(clLime)); }
        bool Transparent() const override { return true; }
        TColor TransparentColor() const override { return clLime; }
    };
    Todg odg;
    odg.StretchDraw(Rect(10, 20, 14, 22), Keyed());
    EXPECT_EQ(odg.PenPos.X, 14);
    EXPECT_EQ(odg.PenPos.Y, 22);
    odg.StretchDraw(Rect(0, 0, 0, 5), Keyed());   // empty: nothing to store
    const Saved s = SaveAndRead(odg);
    ASSERT_EQ(Children(s.Page()).size(), 1u);
    EXPECT_EQ(Children(s.Page())[0].attribute("svg:width"), "4pt");
    // The only picture is number 1: the empty rectangle adds neither a frame nor a file.
    const Entry* png = s.archive.Find("Pictures/image1.png");
    ASSERT_NE(png, nullptr);
    const QImage img = QImage::fromData(png->data, "PNG");
    // The stored picture has the size of the target, 14 - 10 by 22 - 20, so each source pixel
    // covers 2 x 2. The corner at 3, 1 therefore comes from the lime one.
    ASSERT_EQ(img.size(), QSize(4, 2));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(img.pixel(3, 1)), 0);
}

TEST(OdgWriter, SavesAgainAndReportsFileErrors)
{
    Todg odg;
    odg.Line(0, 0, 1, 1);
    QTemporaryDir dir;
    odg.SaveToFile(dir.filePath("a.odg"));
    odg.SaveToFile(dir.filePath("b.odg"));
    // Holds only while saving leaves the drawing and its counter unchanged and writes no current
    // time into the archive.
    EXPECT_EQ(ReadBytes(dir.filePath("a.odg")), ReadBytes(dir.filePath("b.odg")));
    EXPECT_THROW(odg.SaveToFile(dir.filePath("missing/folder/c.odg")), EInOutError);
}

// Files planted at guessable names in the temporary root (links to a victim file) are
// neither followed nor packed, and nothing is left behind there.
TEST(OdgWriter, PacksInPrivateTemporaryFolder)
{
    QTemporaryDir tmp;
    QTemporaryDir out;
    const QString victim = out.filePath("victim.txt");
    ASSERT_TRUE(WriteBytes(victim, "keep"));
    for (const char* name : {"content.xml", "manifest.xml", "image1.png"})
        ASSERT_TRUE(QFile::link(victim, tmp.filePath(name)));

    // A null result means that the variable was not set, which differs from an empty value; the
    // restoring code below relies on that.
    const QByteArray old = qgetenv("TMPDIR");
    // Both folders above exist already, so only temporary files made from here on land in tmp. The
    // variable belongs to the whole process and must be put back for the tests that follow.
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    Todg odg;
    odg.Draw(0, 0, SolidGraphic(2, 2, clBlue));
    odg.SaveToFile(out.filePath("x.odg"));
    if (old.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old);

    EXPECT_EQ(ReadBytes(victim), "keep");
    // Exactly the three planted links may remain. Hidden and system entries are included so that a
    // leftover with a leading dot or a broken link would count too.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System).size(), 3);
    const Archive a = ReadArchive(out.filePath("x.odg"));
    ASSERT_EQ(a.entries.size(), 3u);
    // Had a planted link been packed, this member would hold the victim's text instead of XML.
    EXPECT_TRUE(a.entries[0].data.startsWith("<?xml"));
    EXPECT_FALSE(QImage::fromData(a.entries[2].data, "PNG").isNull());
}

// LibreOffice converts a written drawing to PDF.
TEST(OdgWriter, LibreOfficeConvertsToPdf)
{
    QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Todg odg;
    odg.BeginGroup();
    odg.Rectangle(10, 10, 200, 100);
    odg.Ellipse(20, 20, 80, 60);
    odg.EndGroup();
    // The pen applies to what is drawn afterwards, so the group keeps the default pen and the
    // later shapes are dotted.
    odg.Pen.Style = TPenStyle::Dot;
    odg.Line(0, 0, 300, 200);
    odg.Polygon({{100, 100}, {150, 180}, {60, 170}});
    odg.Arc(200, 100, 280, 180, 0, 1440);
    odg.TextOut(50, 150, QString::fromUtf8("Milvo 10 µm"));
    odg.Draw(220, 20, SolidGraphic(16, 16, clRed));
    const QString file = dir.filePath("interop.odg");
    odg.SaveToFile(file);

    QProcess p;
    p.setWorkingDirectory(dir.path());
    // A profile folder of its own keeps the run apart from the user's settings and from an
    // instance that is already open. The option expects a URL, not a plain path.
    p.start(office, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                     "--headless", "--norestore", "--convert-to", "pdf", "--outdir", dir.path(), file});
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    ASSERT_TRUE(p.waitForFinished(240000)) << "LibreOffice did not finish";
    // Both output streams are joined so that a failed check below can show what the converter
    // said.
    const QByteArray log = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << log.constData();
    // The converter keeps the base name and replaces the extension, so interop.odg becomes
    // interop.pdf in the output folder.
    const QByteArray pdf = ReadBytes(dir.filePath("interop.pdf"));
    // The signature shows that a PDF was produced from the drawing; how the page looks is not
    // compared.
    EXPECT_TRUE(pdf.startsWith("%PDF")) << log.constData();
}
