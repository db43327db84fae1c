/*
 * Shows a grid at a chosen export size and writes it as picture, drawing or data. ShowExport takes
 * the grid, and each change of size or bar option renders it again through UpdatePreview into
 * preview_, which the three bitmap formats save as it stands. The drawing format runs the same
 * RenderExport on its own canvas, while STP and TXT go back to the grid's data. Rendering changes
 * the grid's own scale bar, so ShowExport keeps the old values and FormClose puts them back.
 * Methods that run later ask Grid() first, because the grid belongs to another window.
 */
#include "app/exportwin.h"
#include "core/bar.h"
#include "windows/base/basewin.h"
#include "core/flimwerte.h"
#include "app/mainwin.h"
#include "core/werte.h"
#include "formats/export/codec/odgwriter.h"
#include "app/savedispatch.h"
#include "platform/bitmap.h"
#include "platform/application.h"
#include "platform/numbers.h"
#include "platform/picturecontrol.h"
#include "platform/ui.h"
#include "windows/image/imagewin.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

Texportwin* Exportwin = nullptr;

namespace {

struct TExportFormat {
    const char* Item;
    const char* Ext;
    const char* Filter;
};

// The position is a contract: it is the combo box row, the case number in SaveInFormat and, for
// the text entry, kTextFormat. A new format has to be added in all of these places.
constexpr std::array<TExportFormat, 6> kFormats = {{
    {"BMP-Image", ".bmp", "BMP-Image (.bmp)|*.bmp"},
    {"PNG-Image", ".png", "PNG-Image (.png)|*.png"},
    {"JPG-Image", ".jpg", "JPEG-Image (.jpg)|*.jpg"},
    {"ODG-Drawing", ".odg", "OpenOffice Drawing (.odg)|*.odg"},
    {"STP-WSxM-File", ".stp", "WSxM-File (.stp)|*.stp"},
    {"TXT-Textfile", ".txt", "Text-File (.txt)|*.txt"},
}};
constexpr int kTextFormat = 5;

template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QSpinBox* SizeEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new QSpinBox(parent), name);
    // The spin box clamps what it is given, so a grid wider than 10000 points starts at 10000, and
    // a size of 0 cannot reach the renderer.
    edit->setRange(1, 10000);
    edit->setValue(512);
    return edit;
}

// The bar's font size and thickness as they were, times the export height over the
// grid height; SetThickness re-renders the grid.
void ScaleBarForHeight(TWerte& grid, int32_t h, int32_t fontSize, int32_t thickness)
{
    // Callers pass the stored original size and thickness, not the current ones, or each rendering
    // would scale the last result again. For a grid 256 high exported at 512, font size 8 becomes
    // 16 and thickness 4 becomes 8.
    if (grid.Height <= 0) return;
    grid.ScaleBar->Font.Size = nearest(double(h) / grid.Height * fontSize);
    // Comes after the font size, so that the re-rendering it starts already uses the new one.
    grid.ScaleBar->SetThickness(nearest(double(h) / grid.Height * thickness));
}

} // namespace

Texportwin::Texportwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    if (!Exportwin) Exportwin = this;
    setObjectName(QStringLiteral("Exportwin"));
    setWindowTitle(QStringLiteral("Export Image"));
    resize(560, 600);
    // Has to exist before Image is given the raw pointer and before any connected handler can
    // render into it.
    preview_ = std::make_unique<TBitmap>();

    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFixedHeight(128);
    Label4 = Named(new QLabel(QStringLiteral("Save Format:"), Panel1), "Label4");
    Label4->setGeometry(8, 10, 90, 22);
    format = Named(new QComboBox(Panel1), "format");
    for (const TExportFormat& f : kFormats) format->addItem(QLatin1String(f.Item));
    format->setCurrentIndex(0);
    format->setGeometry(8, 34, 150, 26);
    Button1 = Named(new QPushButton(QStringLiteral("Save"), Panel1), "Button1");
    Button1->setGeometry(8, 66, 72, 28);
    Button2 = Named(new QPushButton(QStringLiteral("Cancel"), Panel1), "Button2");
    Button2->setGeometry(86, 66, 72, 28);

    imageoptions = Named(new QGroupBox(QStringLiteral("Image Setup"), Panel1), "imageoptions");
    imageoptions->setGeometry(176, 4, 360, 118);
    Label2 = Named(new QLabel(QStringLiteral("Width"), imageoptions), "Label2");
    Label2->setGeometry(10, 26, 50, 22);
    iwidth = SizeEdit(imageoptions, "iwidth");
    iwidth->setGeometry(64, 24, 90, 26);
    Label3 = Named(new QLabel(QStringLiteral("Height"), imageoptions), "Label3");
    Label3->setGeometry(10, 62, 50, 22);
    iHeight = SizeEdit(imageoptions, "iHeight");
    iHeight->setGeometry(64, 60, 90, 26);
    scalebar = Named(new QCheckBox(QStringLiteral("Show scale bar"), imageoptions), "scalebar");
    scalebar->setChecked(true);
    scalebar->setGeometry(180, 26, 170, 22);
    showcolorbar = Named(new QCheckBox(QStringLiteral("Show Colorbar"), imageoptions), "showcolorbar");
    showcolorbar->setChecked(false);
    showcolorbar->setGeometry(180, 62, 170, 22);

    Image = Named(new TPictureControl(this), "Image");
    Image->SetStretch(true);
    Image->SetProportional(true);
    Image->SetCenter(true);
    Image->SetBitmap(preview_.get());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(Image, 1);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->geometry();
        move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }

    // Connected after the initial values are set, so none of the setters above starts a rendering.
    connect(format, &QComboBox::currentIndexChanged, this, [this] { formatChange(); });
    // A write that fails ends the save with its error report, the dialog stays.
    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(iwidth, &QSpinBox::valueChanged, this, [this] { iwidthChange(); });
    connect(iHeight, &QSpinBox::valueChanged, this, [this] { iHeightChange(); });
    connect(scalebar, &QCheckBox::toggled, this, [this] { scalebarChange(); });
    // Both boxes share one handler, as either change ends in a new preview.
    connect(showcolorbar, &QCheckBox::toggled, this, [this] { scalebarChange(); });

    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

// Members are destroyed before QWidget deletes the child widgets, so without the explicit delete
// the picture control would outlive preview_.
Texportwin::~Texportwin()
{
    // The picture control only shows the bitmap this window frees.
    delete Image;
    if (Exportwin == this) Exportwin = nullptr;
}

TWerte* Texportwin::Grid() const
{
    if (!Werte) return nullptr;
    // A null QPointer alone cannot tell "no owner was named" from "the owner has been destroyed";
    // ownerGiven_ does. Without an owner the pointer is taken at its word, and the caller must
    // keep the grid alive. Werte is only compared here, not dereferenced.
    if (ownerGiven_ && (!owner_ || owner_->Werte.get() != Werte)) return nullptr;
    return Werte;
}

void Texportwin::RepaintOwner()
{
    // An owner that is gone or is no image window gives a null cast and nothing is repainted.
    if (auto* image = dynamic_cast<TForm2*>(owner_.data())) image->RepaintImage();
}

void Texportwin::ShowExport(TWerte* grid, Tbasewin* owner)
{
    // A grid still shown here gets its own bar back before another one comes.
    FormClose();
    Werte = grid;
    owner_ = owner;
    ownerGiven_ = owner != nullptr;
    // A null grid just detaches the dialog: nothing is pending and the window is not shown.
    if (!grid) return;
    // Taken before the size edits re-render, which scale the bar from these.
    BarFontSize = grid->ScaleBar->Font.Size;
    BarThickness = grid->ScaleBar->Thickness;
    // Set before the size edits, whose handlers already scale the bar.
    restorePending_ = true;
    // This may fire iwidthChange, which derives a height from the ratio; the next line then sets
    // the grid's exact height.
    iwidth->setValue(grid->Width);
    iHeight->setValue(grid->Height);
    scalebar->setChecked(grid->ScaleBar->Visible);
    // setValue emits nothing when the value stays the same, as for a 512 by 512 grid in a fresh
    // dialog, so the rendering cannot be left to the edits.
    UpdatePreview();
    show();
    raise();
}

void Texportwin::UpdatePreview()
{
    // Going through an empty size drops the last picture even when the new size is the same.
    preview_->SetSize(0, 0);
    preview_->SetSize(iwidth->value(), iHeight->value());
    // With the colour bar on, this widens preview_ beyond the value in iwidth.
    RenderExport(preview_->Canvas());
    preview_->EndUpdate();
    Image->update();
}

int32_t Texportwin::DrawBar(TCanvas& canvas, int32_t w, int32_t h, double max, double min, bool grey, int32_t left)
{
    const QString maxText = FloatToStrFixed(max, 2);
    const QString minText = FloatToStrFixed(min, 2);
    const int32_t mw = canvas.TextWidth(maxText), mh = canvas.TextHeight(maxText);
    const int32_t nw = canvas.TextWidth(minText), nh = canvas.TextHeight(minText);
    // The strip takes a fifth of the width, or more if a text needs it. For w = 512 and texts 40
    // wide it is max(102, 44, 44) = 102; the margin is then 20 and the bar 102 - 40 = 62 wide.
    const int32_t s = std::max({nearest(w * 0.2), checkedAdd(mw, 4), checkedAdd(nw, 4)});
    // Must precede the drawing, or the strip would lie outside the preview bitmap.
    preview_->SetSize(checkedAdd(w, s), h);
    const int32_t margin = nearest(s * 0.2);

    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(left, 0, checkedAdd(w, s), h);

    canvas.Pen.Color = clBlack;
    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Font.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextOut(w + 2, nearest((mh / 2) * 0.7), maxText);
    canvas.TextOut(w + 2, nearest(h - (nh / 2) * 1.9), minText);

    // Top row: the colour of the maximum (white for intensity), bottom: the minimum.
    TBitmap gradient(1, 256);
    // Row 0 takes index 255 and row 255 takes index 0, so Colours must hold 256 entries.
    for (int r = 0; r < 256; ++r) {
        const int i = 255 - r;
        gradient.ScanLine(r)[0] = ColorToRgb(grey ? RGBToColor(i, i, i) : Werte->Colours[size_t(i)]);
    }
    // The bar runs between the two texts. With h = 512, font size 25 and both texts 30 high, top
    // is 25 + 15 * 1.2 = 43 and bottom is 512 - 30 = 482.
    const int32_t top = nearest(canvas.Font.Size + (mh / 2) * 1.2);
    const int32_t bottom = h - (nh / 2) * 2;
    const int32_t barWidth = s - 2 * margin, barHeight = bottom - top;
    // Too small a picture leaves no room for the bar; the texts are there all the same.
    if (barWidth > 0 && barHeight > 0) {
        // The new bitmap's black is the bar's frame.
        TBitmap bar(barWidth, barHeight);
        // At 3 pixels the inner rectangle would be (1, 1, 1, 1) and empty, so such a small bar
        // stays plain frame.
        if (barWidth > 3 && barHeight > 3) bar.Canvas().StretchDraw(Rect(1, 1, barWidth - 2, barHeight - 2), gradient);
        bar.EndUpdate();
        canvas.Draw(w + 10, top, bar);
    }
    return s;
}

void Texportwin::RenderExport(TCanvas& canvas)
{
    TWerte* grid = Grid();
    if (!grid) return;
    // Not const, unlike h: it moves right with each strip and tells the next one where to begin.
    int32_t w = iwidth->value();
    const int32_t h = iHeight->value();
    // The scale bar grows with the export height (the image window shows it so too).
    ScaleBarForHeight(*grid, h, BarFontSize, BarThickness);
    // The scaled bar sits in the grid that the owner also displays, so its window has to follow.
    RepaintOwner();
    grid->Draw(Rect(0, 0, w, h), canvas);
    if (!showcolorbar->isChecked()) return;

    canvas.Font.Size = h / 20;
    // DrawBar gets the width so far and returns its strip's. From 512 a strip of 102 leads to 614;
    // FLIM data then adds a fifth of that, 123, for 737 in all, if the texts are narrow enough.
    w = checkedAdd(w, DrawBar(canvas, w, h, grid->Max, grid->Min, false, w + 1));
    if (const auto* flim = dynamic_cast<const TFlimWerte*>(grid))
        w = checkedAdd(w, DrawBar(canvas, w, h, flim->Max2, flim->Min2, true, w));
}

void Texportwin::iwidthChange()
{
    // Keeps the grid's proportions: a 200 by 100 grid set to width 512 gets height 256. A height
    // edit does not touch the width, so the picture can still be stretched on purpose.
    if (TWerte* grid = Grid(); grid && grid->Width > 0) {
        // One rendering for both edits.
        const QSignalBlocker block(iHeight);
        iHeight->setValue(nearest(double(iwidth->value()) / grid->Width * grid->Height));
    }
    UpdatePreview();
}

void Texportwin::iHeightChange()
{
    UpdatePreview();
}

void Texportwin::scalebarChange()
{
    if (TWerte* grid = Grid()) {
        // The setting goes into the grid itself, so the image window shows it too.
        grid->ScaleBar->SetVisible(scalebar->isChecked());
        RepaintOwner();
    }
    UpdatePreview();
}

void Texportwin::formatChange()
{
    // The text format writes the grid's values, so size and bars have no effect on it.
    imageoptions->setEnabled(format->currentIndex() != kTextFormat);
}

void Texportwin::Button1Click()
{
    if (!Grid()) return;
    const int index = format->currentIndex();
    if (index < 0 || index >= int(kFormats.size())) return;
    const TExportFormat& f = kFormats[size_t(index)];
    const TFileChoice choice =
        Ui::Get().SaveFile(QStringLiteral("Save File as"), QLatin1String(f.Filter), 1, QString(), QLatin1String(f.Ext));
    if (!choice.Ok || choice.Files.isEmpty()) return;
    SaveInFormat(index, choice.Files.first());
}

void Texportwin::Button2Click()
{
    close();
}

void Texportwin::SaveInFormat(int index, const QString& fileName)
{
    // Asked again although Button1Click has checked, since the owner may have gone while the file
    // dialog was open.
    if (!Grid()) return;
    switch (index) {
    case 0: SaveBitmapFile(*preview_, fileName, "BMP"); break;
    case 1: SaveBitmapFile(*preview_, fileName, "PNG"); break;
    case 2: SaveBitmapFile(*preview_, fileName, "JPEG"); break;
    case 3: SaveOdg(fileName); break;
    case 4: savestp(fileName); break;
    case 5: SaveTxt(fileName); break;
    default: break;
    }
}

void Texportwin::SaveTxt(const QString& fileName)
{
    const TWerte* grid = Grid();
    if (!grid) return;
    QByteArray out;
    // A guess of six bytes per field, with one extra field per row for the y value: 512 by 512
    // points reserve 513 * 512 * 6 = 1575936 bytes. It is computed in 64 bits and capped at 1 GiB;
    // a longer text still fits, as the array grows.
    out.reserve(qsizetype(std::min<int64_t>((int64_t(grid->Width) + 1) * grid->Height * 6, int64_t(1) << 30)));
    for (int32_t r = 0; r < grid->Height; ++r) {
        // Each line is the row's y position followed by its values, tab-separated, all with two
        // decimals.
        out.append(FloatToStrFixed(grid->RowToY(r), 2).toLatin1());
        for (int32_t c = 0; c < grid->Width; ++c) {
            out.append('\t');
            out.append(FloatToStrFixed(grid->GetValue(c, r), 2).toLatin1());
        }
        out.append("\r\n");
    }
    // A file that cannot be created is reported, not passed over.
    WriteSaveFile(fileName, out);
}

void Texportwin::SaveOdg(const QString& fileName)
{
    if (!Grid()) return;
    Todg odg;
    odg.BeginGroup();
    // The ground the pictures get from their new black bitmap: the grid's black
    // pixels are drawn transparent, and a drawing's page is white.
    odg.Brush.Color = clBlack;
    odg.Brush.Style = TBrushStyle::Solid;
    odg.Pen.Color = clBlack;
    odg.FillRect(Rect(0, 0, iwidth->value(), iHeight->value()));
    // Draws on the odg canvas, inside the same group as the ground.
    RenderExport(odg);
    odg.EndGroup();
    odg.SaveToFile(fileName);
}

void Texportwin::savestp(const QString& fileName)
{
    if (TWerte* grid = Grid()) grid->SaveWSxM(fileName);
}

void Texportwin::FormClose()
{
    if (!restorePending_) return;
    // Cleared first, so that a second call, such as the one at the start of the next ShowExport,
    // does nothing.
    restorePending_ = false;
    TWerte* grid = Grid();
    if (!grid) return;
    // Same order as when scaling: SetThickness renders with the font size set before it. Where
    // Grid() gave null, the old grid may no longer exist and is left alone.
    grid->ScaleBar->Font.Size = BarFontSize;
    grid->ScaleBar->SetThickness(BarThickness);
    RepaintOwner();
}

void Texportwin::closeEvent(QCloseEvent* event)
{
    // Cancel arrives here as well, because Button2Click calls close().
    FormClose();
    QWidget::closeEvent(event);
}
