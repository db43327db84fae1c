#pragma once
// A Milvo made fresh for every loading test: main window, window list, progress form
// and palette editor, a folder for the test's files. Data windows still registered
// are deleted at the end.
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_records.h"
#include "platform/ui.h"
#include "testsupport.h"
#include "windows/image/imagewin.h"
#include "windows/palette/colorwin.h"
#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class OpenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        TestUi().Clear();
        LoadDataHook = nullptr;
        form = new TForm1;
        new TFilewin;
        new Tprobar;
        new Tcolorwin;
    }
    void TearDown() override
    {
        LoadDataHook = nullptr;
        for (int n = form->GetWerteCount() + 1; n > 0; --n) form->DeleteWerte(form->GetWerte(0));
        delete colorwin;
        delete probar;
        delete Filewin;
        delete form;
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString p = Path(name);
        EXPECT_TRUE(WriteBytes(p, bytes)) << p.toStdString();
        return p;
    }

    // Registered windows in the order they were made.
    std::vector<Tbasewin*> Windows() const
    {
        std::vector<Tbasewin*> out;
        for (int i = 0; i <= form->GetWerteCount(); ++i) out.push_back(form->GetWerte(i));
        std::stable_sort(out.begin(), out.end(), [](const Tbasewin* a, const Tbasewin* b) {
            return a->ScreenName->Number < b->ScreenName->Number;
        });
        return out;
    }
    // Names of the windows' source files, in the order they were made.
    QStringList SourceNames() const
    {
        QStringList out;
        for (const Tbasewin* w : Windows()) out << w->ScreenName->Name;
        return out;
    }
    TForm2* OnlyImage() const
    {
        const auto w = Windows();
        EXPECT_EQ(w.size(), 1u);
        return w.size() == 1 ? dynamic_cast<TForm2*>(w[0]) : nullptr;
    }

    QTemporaryDir configHome;
    QTemporaryDir dir;
    TForm1* form = nullptr;
};

// A WSxM image written by our writer: value (c, r) = c + 10 r + 0.25, in nm.
inline tstpdouble SmallRecord(int columns, int rows)
{
    tstpdouble r;
    r.Columns = columns;
    r.Rows = rows;
    r.XAmplitude = 200;
    r.YAmplitude = 100;
    r.XUnit = r.YUnit = r.ZUnit = QStringLiteral("nm");
    r.Data.assign(size_t(columns), std::vector<double>(size_t(rows)));
    for (int c = 0; c < columns; ++c)
        for (int y = 0; y < rows; ++y) r.Data[size_t(c)][size_t(y)] = c + 10.0 * y + 0.25;
    return r;
}

inline QString WriteStp(const QString& fileName, const tstpdouble& rec)
{
    SaveWsxmImage(fileName, rec);
    return fileName;
}

// Header lines after the first two, then values; line 3 gives the real header size.
inline QByteArray WsxmBytes(const QByteArray& firstLine, const QByteArray& body, const QByteArray& data)
{
    QByteArray head = firstLine + "\r\nSxM Image file\r\nImage header size: ";
    const QByteArray n = QByteArray::number(head.size() + 5 + 2 + body.size());
    head += QByteArray(5 - n.size(), ' ') + n + "\r\n";
    return head + body + data;
}

inline const QByteArray kCopyright = "WSxM file copyright Nanotec Electronica";
