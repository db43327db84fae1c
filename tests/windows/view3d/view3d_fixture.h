#pragma once
// An application with one image window to make 3D views from.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/tex.h"
#include "core/topo.h"
#include "windows/image/imagewin.h"
#include "windows/view3d/glcontrol.h"
#include "windows/view3d/glwin.h"
#include "windows/view3d/make3d.h"
#include <QImage>

class View3dFixture : public AppFixture {
protected:
    // A registered w x h image: a ramp from -5 to 10 across the columns, row added.
    TForm2* AddImage(int w = 40, int h = 30)
    {
        auto* win = new TForm2(w, h, MakeName("scan", form->WindowCount));
        form->AddWerte(win);
        win->Werte->BeginUpdate();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) win->Werte->SetValue(c, r, -5 + 15.0 * c / (w - 1) + 0.01 * r);
        win->Werte->Min = -5;
        win->Werte->Max = 10;
        win->Werte->XSize = 12.5;
        win->Werte->YSize = 8;
        win->Werte->XUnit = QStringLiteral("nm");
        win->Werte->YUnit = QStringLiteral("nm");
        win->Werte->ZUnit = QStringLiteral("\u00b5V");
        win->Werte->EndUpdate();
        win->Redraw();
        return win;
    }
    Tglwin* AddView(int w = 40, int h = 30)
    {
        TForm2* image = AddImage(w, h);
        Tglwin* v = Make3dView(*image);
        v->resize(200, 160);
        Settle();
        return v;
    }
    // A fresh frame of the view.
    static QImage Frame(Tglwin* v) { return v->OpenGLControl1->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    static int NonWhite(const QImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
        return n;
    }
};
