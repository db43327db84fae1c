/*
 * Records canvas-style drawing calls as an OpenDocument drawing and packs the result into a zip
 * archive. Shapes and texts become elements of a content DOM, with a style generated from the Pen,
 * Brush or Font in force at that moment, and the drawing calls leave PenPos at their end. Pictures
 * are held in memory and entered in a second DOM, the manifest. One counter numbers styles and
 * pictures alike. Nothing reaches the disk until SaveToFile, which passes everything through
 * temporary files into the archive.
 */
#include "formats/export/codec/odgwriter.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <zip.h>
#include <algorithm>

namespace {

// Set as ordinary attributes on the root element, because the DOM elements here are created with
// prefixed names and no namespace handling.
const char* const kNs[][2] = {
    {"xmlns:draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
};

// The DOM keeps attributes unordered; they are written in this order, which is the
// order of every element's attribute list in this writer. Others follow by name.
const char* const kAttributeOrder[] = {
    "xmlns:draw", "xmlns:office", "xmlns:svg", "xmlns:xlink", "xmlns:style", "xmlns:text",
    "xmlns:fo", "xmlns:manifest", "office:version",
    "manifest:media-type", "manifest:version", "manifest:full-path",
    "style:name", "style:family",
    "draw:stroke", "draw:stroke-dash", "svg:stroke-color", "svg:stroke-width",
    "draw:fill-color", "draw:fill", "draw:auto-grow-height", "draw:auto-grow-width",
    "fo:font-family", "fo:font-size", "fo:color",
    "draw:style-name", "text:style-name",
    "svg:x1", "svg:y1", "svg:x2", "svg:y2", "svg:x", "svg:y", "svg:width", "svg:height",
    "draw:kind", "draw:start-angle", "draw:end-angle", "svg:viewBox", "draw:points",
    "xlink:href", "xlink:type", "xlink:show", "xlink:actuate",
};

// Unlisted names all share rank n, one past the table, so they sort behind the listed ones and
// WriteNode's name comparison orders them.
int AttributeRank(const QString& name)
{
    constexpr int n = int(sizeof kAttributeOrder / sizeof kAttributeOrder[0]);
    for (int i = 0; i < n; ++i)
        if (name == QLatin1String(kAttributeOrder[i])) return i;
    return n;
}

void WriteNode(QXmlStreamWriter& w, const QDomNode& node)
{
    if (node.isText()) {
        w.writeCharacters(node.nodeValue());
        return;
    }
    // Nodes other than text and elements, such as comments, are dropped.
    if (!node.isElement()) return;
    const QDomElement e = node.toElement();
    w.writeStartElement(e.tagName());
    const QDomNamedNodeMap attrs = e.attributes();
    std::vector<std::pair<int, QDomAttr>> sorted;
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        sorted.emplace_back(AttributeRank(a.name()), a);
    }
    // Gives the same document the same bytes on every save: in a line element draw:style-name
    // comes first, then svg:x1, svg:y1, svg:x2 and svg:y2.
    std::sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) {
        return l.first != r.first ? l.first < r.first : l.second.name() < r.second.name();
    });
    for (const auto& [rank, a] : sorted) w.writeAttribute(a.name(), a.value());
    // Children are written in document order, which is also their stacking order in the drawing.
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) WriteNode(w, c);
    w.writeEndElement();
}

// b - a, checked into 32 bits.
int Diff(int b, int a) { return checkedInt32(int64_t(b) - a); }

QString Fixed(double v) { return FloatToStrFixed(v, 2) + "pt"; }
QString Pt(int v) { return QString::number(v) + "pt"; }

// Marked noreturn because it always throws, so callers need no code after it for the failed case.
[[noreturn]] void IoError(const QString& what, const QString& fileName)
{
    throw EInOutError(QStringLiteral("%1 \"%2\"").arg(what, fileName));
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) IoError("Cannot create file", fileName);
    if (f.write(bytes) != bytes.size() || !f.flush()) IoError("Cannot write file", fileName);
}

// Copies a disk file into a new stored entry dated 1 February 2009.
void AddFileToZip(zipFile zf, const QString& diskFile, const QString& entry,
                  const QString& archiveName)
{
    zip_fileinfo info{};
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_mon = 1;          // zero-based: February
    info.tmz_date.tm_year = 2009;
    // Method 0 stores the bytes uncompressed, so the level of 9 has no effect. If a later step
    // raises, the entry is still open and ZipWriter's destructor closes the archive.
    if (zipOpenNewFileInZip(zf, entry.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                            "file", 0, 9) != ZIP_OK)
        IoError("Cannot write file", archiveName);
    QFile in(diskFile);
    if (!in.open(QIODevice::ReadOnly)) IoError("Cannot open file", diskFile);
    char block[1024];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0) IoError("Cannot read file", diskFile);
        // End of file; an empty file gives an entry of length 0.
        if (n == 0) break;
        if (zipWriteInFileInZip(zf, block, unsigned(n)) != ZIP_OK)
            IoError("Cannot write file", archiveName);
    }
    in.close();
    if (zipCloseFileInZip(zf) != ZIP_OK) IoError("Cannot write file", archiveName);
}

// Closes the archive however SaveToFile ends; Close() reports the result.
class ZipWriter {
public:
    explicit ZipWriter(const QString& fileName)
        : zf_(zipOpen(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE)) {}
    // Runs with an open handle only when SaveToFile is left by an exception, where the first error
    // is already on its way and the result here is dropped.
    ~ZipWriter() { if (zf_) zipClose(zf_, nullptr); }
    zipFile Handle() const { return zf_; }
    bool Close(const char* comment)
    {
        const int rc = zipClose(zf_, comment);
        // Cleared even after a failure, so the destructor does not close the handle a second time.
        zf_ = nullptr;
        return rc == ZIP_OK;
    }
private:
    zipFile zf_;
};

} // namespace

Todg::Todg()
{
    BuildContentRoot();
    BuildManifestRoot();
}

Todg::~Todg() = default;

QString Todg::ColorToHex(TColor c)
{
    // Two digits per channel with zero padding: red 255, green 128, blue 0 gives "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(Red(c), 2, 16, QLatin1Char('0'))
        .arg(Green(c), 2, 16, QLatin1Char('0'))
        .arg(Blue(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void Todg::BuildContentRoot()
{
    content_ = QDomDocument();
    QDomElement root = content_.createElement("office:document-content");
    for (const auto& ns : kNs) root.setAttribute(ns[0], ns[1]);
    root.setAttribute("office:version", "1.2");
    content_.appendChild(root);
    // Has to precede the body, as the format prescribes. The element is kept in a member because
    // styles are added to it with every later shape.
    styles_ = content_.createElement("office:automatic-styles");
    root.appendChild(styles_);
    QDomElement body = content_.createElement("office:body");
    root.appendChild(body);
    QDomElement drawing = content_.createElement("office:drawing");
    body.appendChild(drawing);
    page_ = content_.createElement("draw:page");
    drawing.appendChild(page_);
    // New elements go to the page until BeginGroup redirects them.
    parent_ = page_;
}

void Todg::BuildManifestRoot()
{
    manifest_ = QDomDocument();
    QDomElement root = manifest_.createElement("manifest:manifest");
    root.setAttribute("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    manifest_.appendChild(root);
    // The "/" entry gives the media type of the package as a whole; entries for pictures are
    // appended later by AddPicture.
    QDomElement doc = manifest_.createElement("manifest:file-entry");
    doc.setAttribute("manifest:media-type", "application/vnd.oasis.opendocument.graphics");
    doc.setAttribute("manifest:version", "1.2");
    doc.setAttribute("manifest:full-path", "/");
    root.appendChild(doc);
    QDomElement content = manifest_.createElement("manifest:file-entry");
    content.setAttribute("manifest:media-type", "text/xml");
    content.setAttribute("manifest:full-path", "content.xml");
    root.appendChild(content);
}

QByteArray Todg::XmlText(const QDomDocument& doc)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Only the root element is walked; the XML declaration comes from the stream writer.
    WriteNode(w, doc.documentElement());
    w.writeEndDocument();
    return out;
}

void Todg::BeginGroup()
{
    // Groups do not nest: a second BeginGroup is ignored, and the first EndGroup closes the group.
    if (groupOpen_) return;
    QDomElement g = content_.createElement("draw:g");
    parent_.appendChild(g);
    savedParent_ = parent_;
    parent_ = g;
    groupOpen_ = true;
}

void Todg::EndGroup()
{
    if (!groupOpen_) return;
    // Later shapes become siblings of the group again.
    parent_ = savedParent_;
    groupOpen_ = false;
}

// Adds a graphic style for the present Pen and Brush and returns its name. Styles are not shared,
// so two identical shapes get two of them, and changing the Pen afterwards leaves earlier shapes
// as they were.
QString Todg::NewShapeStyle()
{
    counter_ = checkedAdd(counter_, 1);
    // The counter is shared with texts and pictures: a shape, a text and a picture in a new
    // document become form1, text2 and image3.png.
    const QString name = "form" + QString::number(counter_);
    QDomElement style = content_.createElement("style:style");
    style.setAttribute("style:name", name);
    style.setAttribute("style:family", "graphic");
    QDomElement props = content_.createElement("style:graphic-properties");
    // Stays null for pen styles without a named dash pattern. In these names _20_ is the format's
    // encoding of a space.
    const char* dash = nullptr;
    switch (Pen.Style) {
    // Writes no draw:stroke attribute, leaving the line type to the reader's default.
    case TPenStyle::Solid: break;
    case TPenStyle::Clear: props.setAttribute("draw:stroke", "none"); break;
    case TPenStyle::Dot: dash = "Fine_20_Dotted"; break;
    case TPenStyle::DashDot: dash = "Line_20_with_20_Fine_20_Dots"; break;
    case TPenStyle::DashDotDot: dash = "Ultrafine_20_2_20_Dots_20_3_20_Dashes"; break;
    case TPenStyle::InsideFrame: dash = "Ultrafine_20_Dashed"; break;
    case TPenStyle::Dash:
    case TPenStyle::Pattern: props.setAttribute("draw:stroke", "dash"); break;
    }
    if (dash) {
        props.setAttribute("draw:stroke", "dash");
        props.setAttribute("draw:stroke-dash", dash);
    }
    props.setAttribute("svg:stroke-color", ColorToHex(Pen.Color));
    props.setAttribute("svg:stroke-width", Pt(Pen.Width));
    props.setAttribute("draw:fill-color", ColorToHex(Brush.Color));
    // Brush styles other than Solid and Clear write the fill colour but no draw:fill attribute.
    if (Brush.Style == TBrushStyle::Solid) props.setAttribute("draw:fill", "solid");
    else if (Brush.Style == TBrushStyle::Clear) props.setAttribute("draw:fill", "none");
    style.appendChild(props);
    styles_.appendChild(style);
    return name;
}

// A text needs two styles: one for its frame, whose name is returned, and one for its paragraph,
// named with "font" in front. TextOut rebuilds the second name by the same rule, so both places
// must agree: text3 goes with fonttext3.
QString Todg::NewTextStyles()
{
    counter_ = checkedAdd(counter_, 1);
    const QString name = "text" + QString::number(counter_);
    QDomElement frame = content_.createElement("style:style");
    frame.setAttribute("style:name", name);
    frame.setAttribute("style:family", "graphic");
    QDomElement gp = content_.createElement("style:graphic-properties");
    gp.setAttribute("draw:stroke", "none");
    gp.setAttribute("draw:fill", "none");
    gp.setAttribute("draw:auto-grow-height", "true");
    gp.setAttribute("draw:auto-grow-width", "true");
    frame.appendChild(gp);
    styles_.appendChild(frame);

    QDomElement para = content_.createElement("style:style");
    para.setAttribute("style:name", "font" + name);
    para.setAttribute("style:family", "paragraph");
    QDomElement tp = content_.createElement("style:text-properties");
    tp.setAttribute("fo:font-family", Font.Name);
    // The written size is 2 larger than Font.Size: 11 becomes "13pt".
    tp.setAttribute("fo:font-size", Pt(checkedAdd(Font.Size, 2)));
    tp.setAttribute("fo:color", ColorToHex(Font.Color));
    para.appendChild(tp);
    styles_.appendChild(para);
    return name;
}

// Swaps in place, so callers get a left and top corner with a width and height that are not
// negative.
void Todg::OrderPair(int& a, int& b)
{
    if (a > b) std::swap(a, b);
}

// The returned element is a handle to the node already in the tree, so attributes set by the
// caller end up in the document.
QDomElement Todg::AddShape(const QString& tag)
{
    QDomElement e = content_.createElement(tag);
    e.setAttribute("draw:style-name", NewShapeStyle());
    parent_.appendChild(e);
    return e;
}

void Todg::MoveTo(int x, int y)
{
    PenPos = {x, y};
}

void Todg::LineTo(int x, int y)
{
    Line(PenPos.X, PenPos.Y, x, y);
    PenPos = {x, y};
}

void Todg::Line(int x1, int y1, int x2, int y2)
{
    // The line is stored from left to right, while PenPos keeps the caller's end point: (50, 10)
    // to (20, 40) is written as (20, 40) to (50, 10) and leaves PenPos at (20, 40).
    int ax = x1, ay = y1, bx = x2, by = y2;
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    QDomElement e = AddShape("draw:line");
    e.setAttribute("svg:x1", Fixed(ax));
    e.setAttribute("svg:y1", Fixed(ay));
    e.setAttribute("svg:x2", Fixed(bx));
    e.setAttribute("svg:y2", Fixed(by));
    PenPos = {x2, y2};
}

void Todg::Rectangle(int x1, int y1, int x2, int y2)
{
    // Reorders the parameters themselves, so PenPos ends at the bottom right corner whichever
    // corners were passed.
    OrderPair(x1, x2);
    OrderPair(y1, y2);
    QDomElement e = AddShape("draw:rect");
    e.setAttribute("svg:x", Fixed(x1));
    e.setAttribute("svg:y", Fixed(y1));
    // Subtracted as doubles, so corners far apart cannot overflow an int.
    e.setAttribute("svg:width", Fixed(double(x2) - x1));
    e.setAttribute("svg:height", Fixed(double(y2) - y1));
    PenPos = {x2, y2};
}

// Takes the same path as Rectangle, so the Pen draws an outline unless its style is Clear, and
// PenPos moves.
void Todg::FillRect(const TRect& r)
{
    Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void Todg::SetPixel(int x, int y, TColor c)
{
    // A pixel becomes a 1 x 1 pt rectangle without outline. The new Brush.Color and Pen.Style stay
    // in force for later shapes.
    Brush.Color = c;
    Pen.Style = TPenStyle::Clear;
    Rectangle(x, y, checkedAdd(x, 1), checkedAdd(y, 1));
}

void Todg::Ellipse(int x1, int y1, int x2, int y2)
{
    OrderPair(x1, x2);
    OrderPair(y1, y2);
    QDomElement e = AddShape("draw:ellipse");
    e.setAttribute("svg:x", Pt(x1));
    e.setAttribute("svg:y", Pt(y1));
    e.setAttribute("svg:width", Pt(Diff(x2, x1)));
    e.setAttribute("svg:height", Pt(Diff(y2, y1)));
    PenPos = {x2, y2};
}

// Shared by the three partial ellipses, which differ in draw:kind. The corners are used as passed;
// Chord and RadialPie order them beforehand.
void Todg::ArcShape(int x1, int y1, int x2, int y2, int start16, int sweep16, const char* kind)
{
    QDomElement e = AddShape("draw:ellipse");
    e.setAttribute("svg:x", Pt(x1));
    e.setAttribute("svg:y", Pt(y1));
    e.setAttribute("svg:width", Pt(Diff(x2, x1)));
    e.setAttribute("svg:height", Pt(Diff(y2, y1)));
    e.setAttribute("draw:kind", kind);
    // Angles arrive in sixteenths of a degree as start and sweep, but the format wants start and
    // end in degrees: 720 and 1440 become 45 and 135.
    e.setAttribute("draw:start-angle", QString::number(nearest(start16 / 16.0)));
    // Added as doubles so that the sum cannot overflow an int.
    e.setAttribute("draw:end-angle", QString::number(nearest((double(start16) + sweep16) / 16.0)));
    PenPos = {x2, y2};
}

void Todg::Arc(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    ArcShape(x1, y1, x2, y2, start16, sweep16, "arc");
}

void Todg::Chord(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    OrderPair(x1, x2);
    OrderPair(y1, y2);
    // "cut" closes the arc with a straight line between its ends.
    ArcShape(x1, y1, x2, y2, start16, sweep16, "cut");
}

void Todg::RadialPie(int x1, int y1, int x2, int y2, int start16, int sweep16)
{
    OrderPair(x1, x2);
    OrderPair(y1, y2);
    // "section" joins both ends of the arc to the centre.
    ArcShape(x1, y1, x2, y2, start16, sweep16, "section");
}

void Todg::Polygon(const TPoint* points, int count, bool /*winding*/)
{
    if (!points || count <= 0) return;   // nothing to draw; avoids a negative box
    int minX = 99999, minY = 99999, maxX = 0, maxY = 0;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, points[i].X);
        minY = std::min(minY, points[i].Y);
        maxX = std::max(maxX, points[i].X);
        maxY = std::max(maxY, points[i].Y);
    }
    // Computed before AddShape, so a box too large for 32 bits raises before anything is added to
    // the document.
    const int w = Diff(maxX, minX), h = Diff(maxY, minY);
    // Points are stored relative to the box: (10, 20), (30, 20), (20, 50) gives " 0,0 20,0 10,30"
    // with a box of 20 x 30.
    QString pts;
    for (int i = 0; i < count; ++i)
        pts += ' ' + QString::number(int64_t(points[i].X) - minX) + ','
             + QString::number(int64_t(points[i].Y) - minY);
    QDomElement e = AddShape("draw:polygon");
    e.setAttribute("svg:x", Pt(minX));
    e.setAttribute("svg:y", Pt(minY));
    e.setAttribute("svg:width", Pt(w));
    e.setAttribute("svg:height", Pt(h));
    // The same numbers as width and height in points, so one viewBox unit is one point and the
    // shape is not scaled.
    e.setAttribute("svg:viewBox", QStringLiteral("0 0 %1 %2").arg(w).arg(h));
    e.setAttribute("draw:points", pts);
    PenPos = points[count - 1];
}

void Todg::TextOut(int x, int y, const QString& text)
{
    // Stretches x by a tenth, so 100 becomes 110; y is used as passed.
    const int xs = nearest(x * 1.1);
    // The defaults have to be in place before NewTextStyles reads the Font, and they remain there
    // for later texts.
    if (Font.Size == 0) Font.Size = 11;
    if (Font.Name.isEmpty()) Font.Name = QStringLiteral("Arial");
    const QString style = NewTextStyles();
    QDomElement frame = content_.createElement("draw:frame");
    frame.setAttribute("draw:style-name", style);
    frame.setAttribute("svg:x", Pt(xs));
    frame.setAttribute("svg:y", Pt(y));
    // Only a starting size: the frame style's auto-grow attributes let the box expand to its text.
    frame.setAttribute("svg:width", Pt(10));
    frame.setAttribute("svg:height", Pt(10));
    QDomElement box = content_.createElement("draw:text-box");
    QDomElement p = content_.createElement("text:p");
    p.setAttribute("text:style-name", "font" + style);
    p.appendChild(content_.createTextNode(text));
    box.appendChild(p);
    frame.appendChild(box);
    parent_.appendChild(frame);
    // Based on the nominal 10 pt frame and the stretched x, not on the extent of the text.
    PenPos = {checkedAdd(xs, 10), checkedAdd(y, 10)};
}

void Todg::AddPicture(int x, int y, int w, int h, const TGraphic& g)
{
    // An empty picture has nothing to show and could not be stored as a PNG.
    if (w <= 0 || h <= 0) return;
    QImage src = g.ToImage();
    if (g.Transparent()) {
        // Provides an alpha byte and the 32-bit pixel layout that the QRgb access below relies on.
        src = src.convertToFormat(QImage::Format_ARGB32);
        // Alpha is masked out here and in the comparison, so only the colour decides; matching
        // pixels become 0, which is fully transparent.
        const QRgb key = ColorToRgb(g.TransparentColor()) & 0xFFFFFF;
        for (int row = 0; row < src.height(); ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(src.scanLine(row));
            for (int col = 0; col < src.width(); ++col)
                if ((line[col] & 0xFFFFFF) == key) line[col] = 0;
        }
    }
    // Scaling follows the colour keying and uses the fast mode, which picks existing pixels;
    // smoothing would mix the key colour into the edges.
    QImage picture = src.size() == QSize(w, h)
                         ? src
                         : src.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    counter_ = checkedAdd(counter_, 1);
    const QString name = "image" + QString::number(counter_) + ".png";
    // Held as an image until SaveToFile encodes it, so memory use grows with the pictures added.
    pictures_.emplace_back(name, std::move(picture));

    QDomElement frame = content_.createElement("draw:frame");
    frame.setAttribute("svg:x", Pt(x));
    frame.setAttribute("svg:y", Pt(y));
    frame.setAttribute("svg:width", Pt(w));
    frame.setAttribute("svg:height", Pt(h));
    QDomElement image = content_.createElement("draw:image");
    // The path has to be the same here, in the manifest entry below and in the archive entry made
    // by SaveToFile, or a reader cannot find the picture.
    image.setAttribute("xlink:href", "Pictures/" + name);
    image.setAttribute("xlink:type", "simple");
    image.setAttribute("xlink:show", "embed");
    image.setAttribute("xlink:actuate", "onLoad");
    frame.appendChild(image);
    parent_.appendChild(frame);

    QDomElement entry = manifest_.createElement("manifest:file-entry");
    entry.setAttribute("manifest:media-type", "image/png");
    entry.setAttribute("manifest:full-path", "Pictures/" + name);
    manifest_.documentElement().appendChild(entry);
}

void Todg::Draw(int x, int y, const TGraphic& g)
{
    const int w = g.Width(), h = g.Height();
    AddPicture(x, y, w, h, g);
    // PenPos moves on even when AddPicture skipped an empty picture.
    PenPos = {checkedAdd(x, w), checkedAdd(y, h)};
}

void Todg::StretchDraw(const TRect& r, const TGraphic& g)
{
    // A rectangle with its corners reversed has a negative size, so no picture is added, though
    // PenPos still moves to its right and bottom values.
    AddPicture(r.Left, r.Top, Diff(r.Right, r.Left), Diff(r.Bottom, r.Top), g);
    PenPos = {r.Right, r.Bottom};
}

void Todg::SaveToFile(const QString& fileName)
{
    // A private folder of our own: nobody else can place or swap files in it.
    QTemporaryDir temp;
    if (!temp.isValid()) IoError("Cannot create temporary folder", temp.path());
    const QString manifestFile = temp.filePath("manifest.xml");
    const QString contentFile = temp.filePath("content.xml");
    // Both documents are on disk before the target is opened, so a failure up to here leaves an
    // existing file of that name untouched.
    WriteFile(manifestFile, XmlText(manifest_));
    WriteFile(contentFile, XmlText(content_));

    // Replaces an existing file. Being declared after temp, it is destroyed before the folder is
    // removed.
    ZipWriter zip(fileName);
    if (!zip.Handle()) IoError("Cannot create file", fileName);
    AddFileToZip(zip.Handle(), contentFile, "content.xml", fileName);
    QFile::remove(contentFile);
    AddFileToZip(zip.Handle(), manifestFile, "META-INF/manifest.xml", fileName);
    QFile::remove(manifestFile);
    // Encoded, packed and deleted one at a time, so the folder holds a single picture at most.
    for (const auto& [name, picture] : pictures_) {
        const QString pictureFile = temp.filePath(name);
        if (!picture.save(pictureFile, "PNG")) IoError("Cannot write file", pictureFile);
        AddFileToZip(zip.Handle(), pictureFile, "Pictures/" + name, fileName);
        QFile::remove(pictureFile);
    }
    // Closed explicitly because closing writes the archive's central directory, and a failure
    // there must be reported, which the destructor cannot do.
    if (!zip.Close("end")) IoError("Cannot write file", fileName);
}
