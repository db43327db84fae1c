#pragma once
// Todg: a canvas that records what is drawn on it as shapes of an OpenDocument
// drawing (one page, shapes in drawing order) and packs them into an ".odg" file.
// One pixel becomes one point; colours are "#RRGGBB".
#include "platform/canvas.h"
#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class Todg : public TCanvas {
public:
    Todg();
    ~Todg() override;
    Todg(const Todg&) = delete;
    Todg& operator=(const Todg&) = delete;

    // One level of grouping: a second BeginGroup while a group is open, and EndGroup
    // without one, do nothing.
    void BeginGroup();
    void EndGroup();

    // Writes the drawing; it stays in memory, so a second call writes it again.
    // EInOutError when a file cannot be written.
    void SaveToFile(const QString& fileName);

    static QString ColorToHex(TColor c);

    // The documents as they will be written (content.xml, META-INF/manifest.xml).
    const QDomDocument& Content() const { return content_; }
    const QDomDocument& Manifest() const { return manifest_; }
    // XML text of a document, attributes in the order the format lists them.
    static QByteArray XmlText(const QDomDocument& doc);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetPixel(int x, int y, TColor c) override;
    void Arc(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void Chord(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void RadialPie(int x1, int y1, int x2, int y2, int start16, int sweep16) override;
    void Draw(int x, int y, const TGraphic& g) override;
    void StretchDraw(const TRect& r, const TGraphic& g) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Polygon(const TPoint* points, int count, bool winding = false) override;
    using TCanvas::Polygon;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    using TCanvas::Rectangle;
    void TextOut(int x, int y, const QString& text) override;

private:
    void BuildContentRoot();
    void BuildManifestRoot();
    QString NewShapeStyle();
    QString NewTextStyles();
    static void OrderPair(int& a, int& b);
    QDomElement AddShape(const QString& tag);
    void ArcShape(int x1, int y1, int x2, int y2, int start16, int sweep16, const char* kind);
    void AddPicture(int x, int y, int w, int h, const TGraphic& g);

    QDomDocument content_;
    QDomDocument manifest_;
    QDomElement styles_;        // office:automatic-styles
    QDomElement page_;          // draw:page
    QDomElement parent_;        // where shapes go: the page or the open group
    QDomElement savedParent_;
    bool groupOpen_ = false;
    int32_t counter_ = 0;       // shared by shape styles, text styles and picture names
    std::vector<std::pair<QString, QImage>> pictures_;   // entry name, picture
};
