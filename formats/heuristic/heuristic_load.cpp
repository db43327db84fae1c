#include "formats/heuristic/heuristic_load.h"
#include "windows/windowfunctions.h"
#include "formats/heuristic/heuwin.h"
#include "platform/errors.h"
#include "platform/screenplace.h"
#include "windows/image/imagewin.h"
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {

// Error numbers of the file system, as an import reports them.
constexpr int32_t kFileNotFound = 2;
constexpr int32_t kPathNotFound = 3;
constexpr int32_t kAccessDenied = 5;

} // namespace

int32_t THeuFile::Open(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return info.absoluteDir().exists() ? kFileNotFound : kPathNotFound;
    // Only plain files: a directory cannot be read, and a pipe or device would block
    // or never end.
    if (!info.isFile()) return kAccessDenied;
    file_.setFileName(fileName);
    return file_.open(QIODevice::ReadOnly) ? 0 : kAccessDenied;
}

QByteArray THeuFile::Read(int64_t offset, int64_t length)
{
    const int64_t size = file_.size();
    if (offset < 0 || length <= 0 || offset >= size || !file_.seek(offset)) return {};
    return file_.read(std::min(length, size - offset));
}

int32_t LoadHeuristicFile(const QString& fileName)
{
    THeuwin* dlg = Heuwin;
    if (!dlg) return kAccessDenied;
    dlg->setWindowTitle(QStringLiteral("Heuristic Import"));
    dlg->filen->setText(fileName);
    dlg->FileBytes = 0;

    int64_t size = 0;
    {
        THeuFile file;
        if (const int32_t rc = file.Open(fileName)) return rc;
        size = file.Size();
    }
    if (size > std::numeric_limits<int32_t>::max()) throw ERangeError();
    dlg->FileBytes = int32_t(size);
    dlg->FileName = fileName;
    // The guess needs no window; when it raises, none is left half-made.
    dlg->GuessbtnClick();

    TForm2* win = NewImageWindow(1, 1);
    dlg->TargetImage = win;
    SetWindowSource(win, fileName, QStringLiteral("Heuristic"), QStringLiteral("Unknown"));
    SetXAxis(win, QStringLiteral("nm"), QString(), 1000.0, 0);
    SetYAxis(win, QStringLiteral("nm"), QString(), 1000.0, 0);
    SetZUnit(win, QStringLiteral("a.u."));

    dlg->show();
    const int32_t rc = dlg->Apply();
    // Under the window at the size the layout gave it.
    MoveOnScreen(dlg, QPoint(win->LeftEdge(), win->BottomEdge() + 25));
    return rc;
}
