/*
 * Sets up an application with the colour, cut, setup, chooser, filter and FLIM dialogs, and
 * supplies image windows to run them on. The dialogs are reached through their globals, while
 * images are registered with the main window. Tests derive from the class, add images and compare
 * their values.
 */
#pragma once
// Image windows and the shared image tool dialogs for the dialog tests.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "windows/view3d/choosewindow.h"
#include "windows/image/cutpict.h"
#include "windows/image/filterwindow.h"
#include "windows/image/flimscale.h"
#include "windows/image/imagewin.h"
#include "windows/image/setupwindow.h"
#include "windows/palette/colorwin.h"
#include <functional>
#include <vector>

class DialogFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        new Tcolorwin;
        new Tcutpictwin;
        new Tsetupwin;
        new Tchooser;
        new Tfilterwin;
        new Tflimwin;
    }
    // Deletes in the reverse order of creation, with the application last.
    void TearDown() override
    {
        delete flimwin;
        delete filterwin;
        delete chooser;
        delete setupwin;
        delete cutpictwin;
        delete colorwin;
        AppFixture::TearDown();
    }
    // A registered w x h image of xsize x ysize nm (offsets 0), value(col, row).
    TForm2* AddImage(int w, int h, double xsize, double ysize,
                     const std::function<double(int, int)>& value = [](int c, int r) { return c + 10.0 * r; },
                     const QString& name = QStringLiteral("scan"))
    {
        auto* win = new TForm2(w, h, MakeName(name, form->WindowCount));
        form->AddWerte(win);
        TWerte& g = *win->Werte;
        g.XSize = xsize;
        g.YSize = ysize;
        g.XUnit = g.YUnit = QStringLiteral("nm");
        g.ZUnit = QStringLiteral("V");
        // The default values c + 10 * r name their pixel while there are at most 10 columns: 21 is
        // column 1, row 2.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) g.SetValue(c, r, value(c, r));
        g.RecalcRange();
        win->Redraw();
        return win;
    }
    // Returns a copy, which stays valid when the window changes or goes.
    static std::vector<double> Values(const TForm2* win) { return win->Werte->Data; }
};
