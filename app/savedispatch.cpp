// "Save" and "Save all": by the kind of window first, then by the extension.
#include "app/savedispatch.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "core/linecut.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "core/screenname.h"
#include "core/tex.h"
#include "core/topo.h"
#include "core/werte.h"
#include "formats/export/codec/mat_encode.h"
#include "formats/export/codec/odgwriter.h"
#include "formats/wsxm/codec/wsxm_curve.h"
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include "windows/view3d/glwin.h"
#include <QFile>
#include <QProgressBar>
#include <QSet>
#include <algorithm>
#include <array>

const QString SavefileFilter = QStringLiteral(
    "WSxM File (*.stp)|*.stp|BMP Picture (*.bmp)|*.bmp|Text file (*.txt)|*.txt|"
    "MatLab file (*.mat)|*.mat|PNG Picture (*.png)|*.png|JPG Picture (*.jpg)|*.jpg|"
    "OpenOffice Drawing (*.odg)|*.odg");
const QString SavefileTitle = QStringLiteral("Data save as");

namespace {

// Same order as the entries of SavefileFilter. The dialog counts from 1, so filter index 3 gives
// kFilterExt[2], ".txt"; an entry added to one list needs its partner at the same place in the
// other.
const std::array<const char*, 7> kFilterExt = {".stp", ".bmp", ".txt", ".mat", ".png", ".jpg", ".odg"};

// The windows "Save" and "Save all" know how to write.
enum class TSaveKind { None, Image, LineGraph, View3d };

// The cast alone would also accept a class derived from TForm2, so IsClass has to agree as well. A
// null win already fails the cast and gives null. The two functions below work the same way.
TForm2* AsImage(Tbasewin* win)
{
    auto* image = dynamic_cast<TForm2*>(win);
    return image && IsClass(win, QStringLiteral("TForm2")) ? image : nullptr;
}

Tspecwin* AsLineGraph(Tbasewin* win)
{
    auto* spec = dynamic_cast<Tspecwin*>(win);
    return spec && IsClass(win, QStringLiteral("Tspecwin")) ? spec : nullptr;
}

Tglwin* AsView3d(Tbasewin* win)
{
    auto* view = dynamic_cast<Tglwin*>(win);
    return view && IsClass(win, QStringLiteral("Tglwin")) ? view : nullptr;
}

// A null window fails all three tests and ends as None, so callers need no null check of their
// own.
TSaveKind SaveKindOf(Tbasewin* win)
{
    if (AsImage(win)) return TSaveKind::Image;
    if (AsLineGraph(win)) return TSaveKind::LineGraph;
    if (AsView3d(win)) return TSaveKind::View3d;
    return TSaveKind::None;
}

const TLineSeries* FirstSeries(const Tspecwin& win)
{
    return win.Chart.SeriesCount() > 0 ? win.Chart.Series(0) : nullptr;
}

// Null means "not a picture extension", which lets the savers use the result directly as the
// condition of an else-if branch. The argument must already be lower case, as SaveNameExt returns
// it.
const char* PictureFormat(const QString& ext)
{
    if (ext == ".bmp") return "BMP";
    if (ext == ".png") return "PNG";
    if (ext == ".jpg") return "JPEG";
    return nullptr;
}

// Line graphs all carry the number 0, so two of them can share a full name: the
// second would overwrite the first's file. Within one "Save all" such a name gets
// "_2", "_3", ... before its extension.
QString UnusedName(QSet<QString>& used, const QString& base, const QString& ext)
{
    // Three windows called "a" with ".txt" become a.txt, a_2.txt and a_3.txt. The name handed out
    // is entered in the set too, so a later window really called "a_2" moves on to a_2_2.txt.
    QString name = base + ext;
    for (int k = 2; used.contains(name); ++k) name = base + "_" + QString::number(k) + ext;
    used.insert(name);
    return name;
}

void SaveImageDrawing(const std::vector<TLineCut*>& cuts, TForm2& image, const QString& fileName)
{
    Todg odg;
    odg.BeginGroup();
    if (TBitmap* picture = image.Picture()) odg.Font = picture->Canvas().Font;
    const TRect area = Rect(0, 0, image.width(), image.height());
    // The grid goes in first and the cuts after it, so that the cuts lie on top. LineCuts holds
    // the cuts of other windows as well; IndexOfWindow picks those that touch this image.
    image.Werte->Draw(area, odg);
    for (const TLineCut* cut : cuts)
        if (cut->IndexOfWindow(&image) >= 0) cut->Draw(area, odg);
    odg.EndGroup();
    odg.SaveToFile(fileName);
    image.Redraw();
}

void SaveChartDrawing(Tspecwin& spec, const QString& fileName)
{
    Todg odg;
    // The area is that of Image1, the chart's own widget, not of the whole window.
    const TRect area = Rect(0, 0, spec.Image1->width(), spec.Image1->height());
    if (TBitmap* picture = spec.Picture()) odg.Font = picture->Canvas().Font;
    odg.BeginGroup();
    spec.Chart.Paint(odg, area);
    // Drawn after the chart, so the markers are not covered by it.
    spec.DrawMeasureMarkers(odg);
    odg.EndGroup();
    odg.SaveToFile(fileName);
}

} // namespace

QString SaveNameExt(const QString& fileName)
{
    // Both separators are looked for, whatever the platform. In "C:\data.v2\scan" the last
    // backslash is at 10 and the last dot at 7, so the dot belongs to the directory and the result
    // is empty.
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < slash) return QString();
    return fileName.mid(dot).toLower();
}

QString SaveFilterExt(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > int(kFilterExt.size())) return QString();
    return QString::fromLatin1(kFilterExt[size_t(filterIndex - 1)]);
}

// "scan" with filter 5 gives "scan.png". "scan.PNG" keeps its spelling while ext becomes ".png",
// and the filter is ignored. Names from "Save all" carry their extension already, so the last
// filter chosen in the dialog does not affect them.
QString ResolveSaveName(const QString& fileName, int filterIndex, QString& ext)
{
    ext = SaveNameExt(fileName);
    if (!ext.isEmpty()) return fileName;
    ext = SaveFilterExt(filterIndex);
    return fileName + ext;
}

QString SafeFileNamePart(const QString& name)
{
    QString safe = name;
    // Characters are replaced one for one, so the length stays the same: "..\a/b" first becomes
    // ".._a_b" and then, through the leading dot, "_._a_b". An empty name fails the startsWith
    // test, which keeps safe[0] from being read.
    for (QChar& c : safe)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
    if (safe.startsWith(u'.')) safe[0] = u'_';
    return safe;
}

QByteArray TextGridBytes(const TWerte& grid)
{
    QByteArray out;
    // About five bytes a value ("12.34" and a separator) for typical data.
    const int64_t cells = int64_t(std::max(grid.Width, 0)) * std::max(grid.Height, 0);
    // Only a reservation: longer values still fit, as the array grows. The product is formed in 64
    // bits because 50000 by 50000 cells already exceed int32, and the cap of 1 GiB takes effect
    // from about 179 million cells.
    out.reserve(qsizetype(std::min<int64_t>(cells * 6, int64_t(1) << 30)));
    for (int32_t row = 0; row < grid.Height; ++row) {
        // Separators go in front of every row and value but the first, so nothing trails at the
        // end.
        if (row > 0) out.append("\r\n");
        for (int32_t col = 0; col < grid.Width; ++col) {
            if (col > 0) out.append('\t');
            out.append(FloatToStrFixed(grid.GetValue(col, row), 2).toLatin1());
        }
    }
    return out;
}

Tmat0 MatOfGrid(const TWerte& grid)
{
    Tmat0 mat;
    mat.Width = std::max(grid.Width, 0);
    mat.Height = std::max(grid.Height, 0);
    mat.XSize = grid.XSize;
    mat.YSize = grid.YSize;
    mat.XOffset = grid.XOffset;
    mat.YOffset = grid.YOffset;
    // The record counts from 1 in both directions, hence the extra column and row; index 0 stays
    // 0.0. A grid 3 wide and 2 high gives 4 columns of 3 doubles, with grid value (0, 0) in
    // Data[1][1].
    mat.Data.assign(size_t(mat.Width) + 1, std::vector<double>(size_t(mat.Height) + 1, 0.0));
    for (int32_t c = 1; c <= mat.Width; ++c)
        for (int32_t r = 1; r <= mat.Height; ++r) mat.Data[size_t(c)][size_t(r)] = grid.GetValue(c - 1, r - 1);
    return mat;
}

tstpdouble StpOfSurface(const Ttopo& topo, const Tccurve& palette)
{
    tstpdouble rec;
    rec.Columns = std::max(topo.Width, 0);
    rec.Rows = std::max(topo.Height, 0);
    rec.XAmplitude = topo.XSize;
    rec.YAmplitude = topo.YSize;
    rec.XUnit = topo.XUnit;
    rec.YUnit = topo.YUnit;
    rec.ZUnit = topo.ZUnit;
    // Starting from a real value and not from 0 matters: heights between 5 and 9 must give 5 and
    // 9, not 0 and 9. A flat surface ends with ZAmplitude 0.
    double lo = topo.GetValue(0, 0), hi = lo;
    for (const double v : topo.Data) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    rec.Minimum = lo;
    rec.Maximum = hi;
    rec.ZAmplitude = hi - lo;
    CopyCurve(palette, rec.Palette);
    // Column first like Tmat0, but counted from 0, so there is no padding here.
    rec.Data.assign(size_t(rec.Columns), std::vector<double>(size_t(rec.Rows), 0.0));
    for (int32_t r = 0; r < rec.Rows; ++r)
        for (int32_t c = 0; c < rec.Columns; ++c) rec.Data[size_t(c)][size_t(r)] = topo.GetValue(c, r);
    return rec;
}

QByteArray TextColumnsBytes(const TLineSeries* series)
{
    QByteArray out;
    // A chart without series arrives as null and counts as zero points, which gives an empty file
    // rather than an error.
    const int32_t n = series ? series->Count() : 0;
    out.reserve(qsizetype(std::min<int64_t>(int64_t(n) * 16, int64_t(1) << 30)));
    for (int32_t i = 0; i < n; ++i) {
        out.append(FloatToStrFixed(series->XData()[i], 2).toLatin1());
        out.append('\t');
        out.append(FloatToStrFixed(series->YData()[i], 2).toLatin1());
        out.append("\r\n");
    }
    return out;
}

Tmat0 MatOfSeries(const TLineSeries* series)
{
    Tmat0 mat;
    mat.Width = 2;
    mat.Height = series ? series->Count() : 0;
    // Three columns so that 1 and 2 exist: x goes to column 1, y to column 2. Column 0 and row 0
    // are padding, as in MatOfGrid.
    mat.Data.assign(3, std::vector<double>(size_t(mat.Height) + 1, 0.0));
    for (int32_t r = 1; r <= mat.Height; ++r) {
        mat.Data[1][size_t(r)] = series->XData()[r - 1];
        mat.Data[2][size_t(r)] = series->YData()[r - 1];
    }
    return mat;
}

tstpcurve CurveRecordOf(const Tspecwin& win)
{
    tstpcurve rec;
    // Starting at 1 gives the record one row of zeros even when every curve is empty.
    rec.Points = 1;
    for (const auto& curve : win.Spectra)
        if (curve) rec.Points = std::max(rec.Points, curve->Count());
    rec.Lines = checkedInt32(int64_t(win.Spectra.size()));
    rec.XUnit = win.XUnit;
    rec.YUnit = win.YUnit;
    rec.XText = win.Chart.BottomAxis.Title.Caption;
    rec.YText = win.Chart.LeftAxis.Title.Caption;
    // One row per point and two doubles per curve: curve i has its x in column 2 * i and its y in
    // 2 * i + 1. With three curves a row reads x0 y0 x1 y1 x2 y2.
    rec.Data.assign(size_t(rec.Points), std::vector<double>(size_t(rec.Lines) * 2, 0.0));
    for (size_t i = 0; i < win.Spectra.size(); ++i) {
        const TLineSeries* curve = win.Spectra[i].get();
        const int32_t n = curve ? curve->Count() : 0;
        // Skipping also keeps n - 1 below from becoming -1 and reading before the curve's first
        // point.
        if (n == 0) continue;   // nothing to repeat: zeros
        for (int32_t j = 0; j < rec.Points; ++j) {
            // With curves of 3 and 5 points, Points is 5 and rows 3 and 4 of the shorter curve use
            // its index 2 again.
            const int32_t k = std::min(j, n - 1);
            rec.Data[size_t(j)][2 * i] = curve->XData()[k];
            rec.Data[size_t(j)][2 * i + 1] = curve->YData()[k];
        }
    }
    return rec;
}

void WriteSaveFile(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    // An existing file is emptied as soon as this succeeds, so a write that fails later leaves a
    // short file and not the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, f.errorString()));
    // QFile buffers, so write can report full success while the data is still in memory. The flush
    // brings a full disk to light here, where it can still be reported.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
    f.close();
    // close returns nothing, so an error while closing can only be seen by asking afterwards.
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
}

void SaveBitmapFile(const TBitmap& bitmap, const QString& fileName, const char* format)
{
    if (!bitmap.SaveToFile(fileName, format))
        throw EInOutError(QStringLiteral("Cannot write picture \"%1\"").arg(fileName));
}

// ------------------------------------------------------------------ TForm1

void TForm1::MenuSaveClick()
{
    Tbasewin* win = ActiveWin;
    if (!win) {
        Ui::Get().MessageBox(QStringLiteral("Choose a Window/Filelist entry to save"),
                             QStringLiteral("Nothing chosen for Saving"), TMsgIcon::None, mbOK);
        return;
    }
    const TSaveKind kind = SaveKindOf(win);
    // A window of another kind opens no dialog; only the list refresh at the end runs.
    if (kind != TSaveKind::None) {
        const QString baseName = win->ScreenName ? win->ScreenName->Name : QString();
        const TFileChoice choice = Ui::Get().SaveFile(SavefileTitle, SavefileFilter, SavefileFilterIndex, baseName, QString());
        if (choice.Ok && !choice.Files.isEmpty()) {
            // Must come before the switch: the savers read SavefileFilterIndex, not the choice, to
            // complete a name typed without an extension.
            SavefileFilterIndex = choice.FilterIndex;
            switch (kind) {
            case TSaveKind::Image: SaveForm2(choice.Files.first(), win); break;
            case TSaveKind::LineGraph: SaveSpec(choice.Files.first(), win); break;
            case TSaveKind::View3d: Saveglwin(choice.Files.first(), win); break;
            case TSaveKind::None: break;
            }
        }
    }
    if (Filewin) Filewin->RefreshList();
}

void TForm1::SaveForm2(const QString& fileName, Tbasewin* win)
{
    TForm2* image = AsImage(win);
    // Wrong kind or no grid: return before the panel text changes.
    if (!image || !image->Werte) return;
    QString ext;
    const QString name = ResolveSaveName(fileName, SavefileFilterIndex, ext);
    SetPanelText(0, name);
    TWerte& grid = *image->Werte;
    if (ext == ".stp") {
        grid.SaveWSxM(name);
        SetPanelText(0, QStringLiteral("Saved"));
        if (image->ScreenName) {
            // Reached only when SaveWSxM has not thrown, so a failed write leaves the window
            // marked modified. The other formats are exports: they touch neither FileName nor
            // Modified.
            image->ScreenName->FileName = name;
            image->ScreenName->Modified = false;
        }
    } else if (const char* format = PictureFormat(ext)) {
        if (const TBitmap* picture = image->Picture()) SaveBitmapFile(*picture, name, format);
    } else if (ext == ".txt") {
        WriteSaveFile(name, TextGridBytes(grid));
    } else if (ext == ".mat") {
        SaveMatFile(name, MatOfGrid(grid));
    } else if (ext == ".odg") {
        SaveImageDrawing(LineCuts, *image, name);
    }
}

void TForm1::SaveSpec(const QString& fileName, Tbasewin* win)
{
    Tspecwin* spec = AsLineGraph(win);
    if (!spec) return;
    QString ext;
    const QString name = ResolveSaveName(fileName, SavefileFilterIndex, ext);
    SetPanelText(0, name);
    // Only the data of images and 3D views counts as saved: no "Saved" here.
    if (ext == ".stp") {
        // The .stp record takes every stored curve, while .txt and .mat below hold just the first
        // series of the chart.
        SaveWsxmCurve(name, CurveRecordOf(*spec));
    } else if (const char* format = PictureFormat(ext)) {
        if (const TBitmap* picture = spec->Picture()) SaveBitmapFile(*picture, name, format);
    } else if (ext == ".txt") {
        WriteSaveFile(name, TextColumnsBytes(FirstSeries(*spec)));
    } else if (ext == ".mat") {
        SaveMatFile(name, MatOfSeries(FirstSeries(*spec)));
    } else if (ext == ".odg") {
        SaveChartDrawing(*spec, name);
    }
}

void TForm1::Saveglwin(const QString& fileName, Tbasewin* win)
{
    Tglwin* view = AsView3d(win);
    if (!view) return;
    QString ext;
    const QString name = ResolveSaveName(fileName, SavefileFilterIndex, ext);
    SetPanelText(0, name);
    if (ext == ".stp") {
        // Writes the height data of the view, not its rendered picture; the palette comes from the
        // texture.
        SaveWsxmImage(name, StpOfSurface(*view->Topo, view->Tex->Palette));
        SetPanelText(0, QStringLiteral("Saved"));
        if (view->ScreenName) {
            view->ScreenName->FileName = name;
            view->ScreenName->Modified = false;
        }
    }
    // Fills view->Bitmap, so it has to run before frame is used. It also runs after an .stp save,
    // where none of the branches below matches.
    view->RenderToBitmap();
    const TBitmap& frame = *view->Bitmap;
    if (ext == ".bmp") {
        SaveBitmapFile(frame, name, "BMP");
    } else if (ext == ".png" || ext == ".jpg") {
        // The frame as wide and high as it is, rows below the window's height black.
        TBitmap picture(frame.Width(), frame.Height());
        TBitmap part;
        // The smaller height wins, so no row outside the frame is asked for. With a frame 512 high
        // and a window 400 high, rows 0 to 399 are copied and 112 rows stay black.
        part.Assign(frame.Image().copy(0, 0, frame.Width(), std::min(view->height(), frame.Height())));
        picture.Canvas().Draw(0, 0, part);
        picture.EndUpdate();
        SaveBitmapFile(picture, name, ext == ".png" ? "PNG" : "JPEG");
    } else if (ext == ".txt") {
        WriteSaveFile(name, TextGridBytes(*view->Topo));
    } else if (ext == ".mat") {
        Tmat0 mat = MatOfGrid(*view->Topo);
        // MatOfGrid copies the offsets of the surface; a 3D view is written with both at 0.
        mat.XOffset = 0;
        mat.YOffset = 0;
        SaveMatFile(name, mat);
    } else if (ext == ".odg") {
        Todg odg;
        odg.Draw(0, 0, frame);
        odg.SaveToFile(name);
    }
}

// False means that no directory was chosen and nothing was written; Tsavetestwin relies on this
// before it deletes windows. A failed write leaves as an exception, so the caller gets neither
// true nor false.
bool TForm1::MenusaveallClick()
{
    const QString dir = Ui::Get().ChooseDirectory(QStringLiteral("Save all"), QString());
    if (dir.isEmpty()) return false;
    // GetWerteCount gives the last valid index, not the number of entries: a result of 4 means
    // windows 0 to 4, five in all.
    const int count = GetWerteCount() + 1;
    QProgressBar* bar1 = probar ? probar->bar1 : nullptr;
    const bool bar1Shown = bar1 && !bar1->isHidden();
    if (probar) {
        bar1->setRange(0, count);
        bar1->setValue(0);
        bar1->show();
        probar->setWindowTitle("Saving " + IntToStr(count) + " Files");
        probar->show();
    }
    // A failed write ends "Save all" with its error; the progress form goes away then too.
    struct HideProgress {
        QProgressBar* bar1;
        bool bar1Shown;
        ~HideProgress()
        {
            // Runs on the normal return and when a writer throws. The global is read again because
            // bar1 is a child of the form: with the form gone, the stored pointer must not be
            // used.
            if (!probar) return;
            probar->hide();
            if (bar1 && !bar1Shown) bar1->hide();
        }
    } hideProgress{bar1, bar1Shown};

    QSet<QString> written;
    for (int i = 0; i < count; ++i) {
        Tbasewin* win = GetWerte(i);
        // Steps before the checks, so skipped windows count too and the bar reaches its end.
        Tprobar::StepIt(bar1);
        if (!win || !win->ScreenName) continue;
        const TSaveKind kind = SaveKindOf(win);
        if (kind == TSaveKind::None) continue;
        // The full name may hold names and suffixes read from file headers: it must
        // stay one file name inside dir.
        const QString ext = kind == TSaveKind::LineGraph ? QStringLiteral(".txt") : QStringLiteral(".stp");
        const QString name = UnusedName(written, SafeFileNamePart(win->ScreenName->FullName()), ext);
        const QString file = dir + "/" + name;
        switch (kind) {
        case TSaveKind::Image: SaveForm2(file, win); break;
        case TSaveKind::LineGraph: SaveSpec(file, win); break;
        case TSaveKind::View3d: Saveglwin(file, win); break;
        case TSaveKind::None: break;
        }
    }
    return true;
}
