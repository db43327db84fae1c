#pragma once
// Reader tests through the Load functions: the application's windows, the image
// windows a load made (in creation order) and the small text fixtures of the SCALA
// family written into a temporary folder.
#include "tests/windows/windowfunctions/app_fixture.h"
#include "core/werte.h"
#include "windows/image/imagewin.h"
#include <algorithm>
#include <vector>

class SpmLoad : public AppFixture {
protected:
    // Every image window registered, oldest first.
    std::vector<TForm2*> Images() const
    {
        std::vector<TForm2*> out;
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (auto* w = dynamic_cast<TForm2*>(form->GetWerte(i))) out.push_back(w);
        std::sort(out.begin(), out.end(), [](TForm2* a, TForm2* b) {
            return a->ScreenName->Number < b->ScreenName->Number;
        });
        return out;
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = File(name);
        EXPECT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
        return path;
    }

    QTemporaryDir dir;
};

// What every finished window of these readers shares: unlocked, no history, not
// modified, and the source recorded.
inline void ExpectFinished(const TForm2* w, const QString& fileName, const QString& typeText)
{
    EXPECT_FALSE(w->Werte->UpdateLock);
    EXPECT_FALSE(w->ScreenName->Modified);
    EXPECT_EQ(w->ScreenName->FileName, fileName);
    EXPECT_EQ(w->ScreenName->TypeText, typeText);
}

inline double Px(const TForm2* w, int x, int y) { return w->Werte->GetValue(x, y); }
