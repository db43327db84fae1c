#pragma once
// The application's windows for data-window tests: main window, window list,
// progress form and unsaved-data dialog, made fresh for every test. Every data window
// still registered is deleted at the end.
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "app/savetestwin.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "platform/ui.h"
#include "testsupport.h"
#include <QApplication>
#include <QStandardItem>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline std::unique_ptr<Tscreenname> MakeName(const QString& name, int number)
{
    auto n = std::make_unique<Tscreenname>();
    n->Name = name;
    n->Number = number;
    return n;
}

// A data window of any class name that remembers the base hooks called on it.
class StubWin : public Tbasewin {
public:
    StubWin(const QString& className, int w, int h, std::unique_ptr<Tscreenname> name)
        : Tbasewin(w, h, std::move(name)), class_(className)
    {
    }
    QString ClassName() const override { return class_; }
    void Redraw() override {}
    void ClearSourceImage() override { ++sourceCleared; }
    int sourceCleared = 0;

private:
    QString class_;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        form = new TForm1;
        new TFilewin;
        new Tprobar;
        savetestwin = new Tsavetestwin;
    }
    void TearDown() override
    {
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
        delete savetestwin;
        savetestwin = nullptr;
        delete probar;
        delete Filewin;
        delete form;
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A registered stub window named "w<number>".
    StubWin* AddStub(const QString& cls = QStringLiteral("Tmatrixwin"), int w = 200, int h = 150)
    {
        auto* win = new StubWin(cls, w, h, MakeName("w" + QString::number(form->WindowCount), form->WindowCount));
        form->AddWerte(win);
        return win;
    }
    QString ItemText(int row) const { return Filewin->filelist->ItemAt(row)->text(); }
    int FormBottom() const { return form->frameGeometry().y() + form->frameGeometry().height(); }

    QTemporaryDir configHome;
    TForm1* form = nullptr;
};

// Lets the window system deliver what a resize or show has started. A window manager
// frames and places shown windows a little later: waits until their frames stay put.
inline void Settle()
{
    const auto frames = [] {
        QList<QRect> r;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) r << w->frameGeometry();
        return r;
    };
    // The program checks a window's place again 100 ms after its first expose.
    QTest::qWait(150);
    for (int unchanged = 0, i = 0; unchanged < 3 && i < 100; ++i) {
        const QList<QRect> before = frames();
        QTest::qWait(10);
        unchanged = frames() == before ? unchanged + 1 : 0;
    }
}
