#include "windows/view3d/make3d.h"
#include "windows/base/windowlist.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/tex.h"
#include "core/topo.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include "windows/view3d/glcontrol.h"
#include "windows/view3d/glwin.h"
#include <QCoreApplication>
#include <cmath>

double InitialZScale(double min, double max)
{
    // A flat range would divide by zero.
    if (max == min) return 1.0;
    if (std::fabs(min) < std::fabs(max)) return max / (max - min);
    return min / (min - max);
}

Tglwin* Make3dView(TForm2& image)
{
    if (!image.Werte) return nullptr;
    const TWerte& src = *image.Werte;
    const int32_t w = src.Width, h = src.Height;
    auto name = image.ScreenName ? image.ScreenName->Derive(QStringLiteral("3D")) : std::make_unique<Tscreenname>();
    auto* v = new Tglwin(0, 0, std::move(name));
    v->setWindowTitle(v->ScreenName->FullName());
    if (Form1) Form1->AddWerte(v);

    Ttopo& topo = *v->Topo;
    Ttex& tex = *v->Tex;
    topo.BeginUpdate();
    tex.BeginUpdate();
    // The units stay as they are (a "µV" stays "µV"); the labels encode µ for the font.
    topo.XUnit = src.XUnit;
    topo.YUnit = src.YUnit;
    topo.ZUnit = src.ZUnit;
    topo.XSize = src.XSize;
    topo.YSize = src.YSize;
    topo.SetSize(w, h);
    tex.SetSize(w, h);
    topo.Data = src.Data;
    tex.Data = src.Data;
    topo.RecalcRange();
    topo.SetZScale(InitialZScale(src.Min, src.Max));

    MoveOnScreen(v, QPoint(image.RightEdge() + 10, image.TopEdge()));
    image.View3d = v;

    tex.SetMax(src.Max);
    tex.SetMin(src.Min);
    tex.SetPalette(src.Palette);

    v->show();
    v->IconValid = false;
    // Unlocking builds the lists (or leaves them to the first paint) and the texture.
    topo.EndUpdate();
    tex.EndUpdate();
    v->OpenGLControl1->update();
    QCoreApplication::processEvents();
    v->IconValid = false;
    v->OpenGLControl1->update();
    if (WindowList) WindowList->RefreshList();
    return v;
}
