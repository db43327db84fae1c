#pragma once
// For reader tests through the open dispatch: files written into a private folder and
// the registered windows of one class, in registry order.
#include "tests/windows/windowfunctions/app_fixture.h"
#include <QTemporaryDir>
#include <vector>

class LoadFixture : public AppFixture {
protected:
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
        return path;
    }
    template <class T>
    std::vector<T*> Windows() const
    {
        std::vector<T*> out;
        for (int i = 0; i <= form->GetWerteCount(); ++i)
            if (auto* w = dynamic_cast<T*>(form->GetWerte(i))) out.push_back(w);
        return out;
    }
    int Registered() const { return form->GetWerteCount() + 1; }

    QTemporaryDir dir;
};
