#pragma once
// The line-graph window: one or more curves ("spectra") of a data set, shown one at a
// time or all together. The window keeps the spectra itself; the chart holds fresh
// copies of the shown ones and is painted at the size of the picture control into its
// bitmap on every render. Markers and the cross-hair are painted over the bitmap,
// never into it.
#include "windows/base/basewin.h"
#include "windows/image/profilegraph.h"
#include "platform/picturecontrol.h"
#include "windows/linegraph/chart.h"
#include "windows/linegraph/lineseries.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QPlainTextEdit;
class TBitmap;
class TCanvas;
class TForm2;

class Tspecwin : public Tbasewin, public TProfileGraph {
    Q_OBJECT
public:
    // Hidden until shown; one spectrum (lines shown, no pointer) to start with.
    Tspecwin(int32_t width, int32_t height, std::unique_ptr<Tscreenname> screenName);
    ~Tspecwin() override;

    TChart Chart;
    TPictureControl* Image1 = nullptr;   // shows the rendered chart
    QPlainTextEdit* Memo1 = nullptr;     // hidden carrier of the copied text
    QMenu* PopupMenu1 = nullptr;
    QAction* specmeasure = nullptr;      // "Measure", check item
    QAction* specimage = nullptr;        // "Make Image"
    QAction* speccross = nullptr;        // "Show Cross", check item
    QAction* SpecData = nullptr;         // "Show Data"

    bool MouseDown = false;
    int32_t MouseX = 0, MouseY = 0;
    std::vector<std::unique_ptr<TLineSeries>> Spectra;   // the stored spectra, owned
    int32_t CurrentSpectrum = 0;        // shown when not showing all
    TForm2* SourceImage = nullptr;      // image whose profile or pixel spectrum this is
    bool ShowAll = false;
    double Marker1 = 0, Marker2 = 0;    // measure markers, x in data units
    int32_t MarkerDrag = 0;             // 0 none yet, 1 / 2 dragging that marker, 3 measuring
    QString XUnit, YUnit;

    QString ClassName() const override { return QStringLiteral("Tspecwin"); }
    // IconValid := false, then render.
    void Redraw() override;
    // The rendered chart stretched into NIcon, then the base version.
    void UpdateIcon() override;
    // Hides the window and re-renders its list entry.
    void FormClose() override;
    void ClearSourceImage() override { SourceImage = nullptr; }
    // The image's side of its profile or pixel spectrum (specprofile.cpp).
    void ShowPixelSpectrum(int64_t index) override;
    void ShowProfile(const TWerte& g, const TLineCut& cut) override;
    void ShowProfileMarkers(double marker1, double marker2) override;
    double ProfileMarker1() const override { return Marker1; }
    double ProfileMarker2() const override { return Marker2; }
    // The line graph's last step of FinishWindow (specwinfunctions.cpp).
    void FinishFill() override;

    // The render: caption, chart series, markers, chart painted into the bitmap.
    void Image1Resize();
    // The chart's series replaced by count fresh ones in the styles of the spectra.
    void RebuildChartSeries(int32_t count);
    // The two markers onto a canvas laid out like the chart; nothing unless measuring.
    void DrawMeasureMarkers(TCanvas& canvas);
    // A new, unregistered line graph with the same spectra and looks, named with the
    // step "copy"; the caller registers and shows it.
    Tspecwin* Duplicate();
    // Overlay after the bitmap: markers (or their reset) and the cross-hair.
    void Image1Paint(QPainter& painter);

    // The bitmap the chart was last rendered into.
    TBitmap* Picture() const { return picture_.get(); }

    // Keys by character: #3 copy picture, #8 previous window, #20 copy data, space
    // next window, + - width, q all/one, s w previous/next spectrum.
    void FormKeyPress(QChar key);
    // x TAB y CR LF for every point of the first chart series, onto the clipboard.
    void CopyDataAsText();

    // Mouse and popup commands (cursor read-out, measurement, zoom, setup dialog,
    // data sheet, image) come here (specinteraction.cpp).
    // Middle: 500 x 350; right: the popup; left: grabs a marker within 2 pixels.
    void Image1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Read-out in the status bar, marker drags (clamped to the visible x range).
    void Image1MouseMove(TShiftState shift, int x, int y);
    void Image1MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void Image1MouseWheelDown();   // window x 0.9
    void Image1MouseWheelUp();     // window x 1.1
    // Opens the setup dialog on this window.
    Q_INVOKABLE void Image1DblClick();
    // Measuring switched on: the markers at the ends of the visible x range.
    void specmeasureClick();
    // "Make Image": a new image and the spectra-to-image dialog on it (two spectra
    // at least).
    void specimageClick();
    // "Show Data": every spectrum as an X and a Y column of a new sheet.
    void SpecDataClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<TBitmap> picture_;
};
