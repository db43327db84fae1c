// The open dispatch: the extension table, TForm1::loaddata and the dialog and drop
// entry points with their progress form and summary box.
#include "app/opendispatch.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "windows/windowfunctions.h"
#include "formats/heuristic/heuristic_load.h"
#include "formats/picture/picture.h"
#include "formats/rhk/rhk_load.h"
#include "formats/scala/scala_load.h"
#include "formats/spectra/sif_load.h"
#include "formats/spectra/spe_load.h"
#include "formats/timeresolved/pt3_load.h"
#include "formats/timeresolved/sdt_load.h"
#include "formats/timeresolved/zsw_load.h"
#include "formats/wsxm/wsxm_load.h"
#include "platform/ui.h"
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>
#include <iterator>

TLoadDataFunc LoadDataHook;

namespace {

// The first row of an extension wins. A reader that is not built yet stays in its
// row as nullptr, so that its file goes to the heuristic import meanwhile; adding a
// reader is replacing that nullptr (and including its header).
//   ".pt3": LoadPt3File(fileName, true, 1, 1, 1, 1) -- every pixel counts.
//   ".sdt": LoadSdtFile takes the full name (a name cut to 255 characters could open another file).
constexpr TOpenRow kOpenTable[] = {
    {".bmp", "LoadPictureFile", LoadPictureFile, true, false},
    {".png", "LoadPictureFile", LoadPictureFile, true, false},
    {".pt3", "LoadPt3File", LoadPt3FileAllPixels, true, false},
    {".tlf0", "LoadScalaApdFile", LoadScalaApdFile, false, false},
    {".tlf1", "LoadScalaApdFile", LoadScalaApdFile, false, false},
    {".tlf2", "LoadScalaApdFile", LoadScalaApdFile, false, false},
    {".tlf3", "LoadScalaApdFile", LoadScalaApdFile, false, false},
    {".tb0", "LoadScalaTopoFile", LoadScalaTopoFile, false, false},
    {".tb1", "LoadScalaTopoFile", LoadScalaTopoFile, false, false},
    {".tf0", "LoadScalaTopoFile", LoadScalaTopoFile, false, false},
    {".tf1", "LoadScalaTopoFile", LoadScalaTopoFile, false, false},
    {".plt", "LoadNanoSurfFile", LoadNanoSurfFile, false, false},
    {".dat", "LoadScanDatFile", LoadScanDatFile, false, false},
    {".stp", "LoadWsxmFile", LoadWsxmFile, false, false},
    {".cur", "LoadWsxmFile", LoadWsxmFile, false, false},
    {".sm4", "LoadSm4File", LoadSm4File, false, false},
    {".sm3", "LoadSm3File", LoadSm3File, false, false},
    {".sm2", "LoadSm2File", LoadSm2File, false, false},
    {".spe", "LoadSpeFile", LoadSpeFile, false, false},
    {".zsw", "LoadZswFile", LoadZswFile, false, false},
    {".sif", "LoadSif", LoadSif, false, false},
    {".sdt", "LoadSdtFile", LoadSdtFile, false, false},
};

// Everything else, the empty extension included.
constexpr TOpenRow kHeuristicRow = {"", "LoadHeuristicFile", LoadHeuristicFile, false, true};

const QString kUnknownFormat = QStringLiteral("Unknown Format");

// Label and patterns of the open dialog, as they stand (the typos "*sm2" and "*png"
// included: they offer every name ending in those letters).
constexpr const char* kOpenFilter[][2] = {
    {"All known Datatypes ",
     "*.sif;*.zsw;*sm2;*.cur;*.spe;*.png;*.bmp;*.plt;*.tlf0;*.tlf1;*.tlf2;*.tlf2;*.tlf3;*.tb0;*.tb1;"
     "*.tb2;*.tb3;*.tf0;*.tf1;*.tf2;*.tf3;*.dat;*.stp;*.pt3;*.sm4;*.sm3"},
    {"AFM Data (*.plt)", "*.plt"},
    {"RHK Files (*.sm2, *.sm3, *.sm4)", "*.sm2;*.sm3;*.sm4"},
    {"SCAN Data (*.dat)", "*.dat"},
    {"SCALA Data (*.tlf0-3,*.tb0-3,*.tf0-3)",
     "*.tlf0;*.tlf1;*.tlf2;*.tlf2;*.tlf3;*.tb0;*.tb1;*.tb2;*.tb2;*.tb3;*.tf0;*.tf1;*.tf2;*.tf3"},
    {"WSxM Data (*.stp, *.cur)", "*.stp;*.cur"},
    {"Symphotime (*.pt3)", "*.pt3"},
    {"Pictures (*.png *.bmp)", "*png;*.bmp"},
    {"Winspec *.spe", "*.spe"},
    {"Andor *.sif", "*.sif"},
    {"Lorvane *.zsw", "*.zsw"},
    {"Alle Dateien (*.*)", "*.*"},
};

// Hides the progress form however the loop ends: a reader that raises ends the open
// action, and the form must not stay on screen over the error report.
struct HideProbarAtEnd {
    ~HideProbarAtEnd()
    {
        if (probar) probar->hide();
    }
};

// Steps 2 to 4 of the open dialog, shared with drops; only the line end differs.
void LoadFileList(TForm1& form, const QStringList& files, const QString& lineEnd)
{
    const int count = int(files.size());
    if (probar) {
        probar->bar->setValue(0);
        probar->bar1->setVisible(true);
        probar->bar1->setMaximum(count);
        probar->bar1->setValue(0);
        probar->show();
    }
    QString errors;
    {
        HideProbarAtEnd guard;
        for (int i = 0; i < count; ++i) {
            const QString& file = files.at(i);
            if (probar)
                probar->setWindowTitle(QStringLiteral("Load ") + QString::number(i) + "/" +
                                       QString::number(count) + QStringLiteral(" Files..."));
            const QString error = form.loaddata(file);
            if (probar) {
                probar->bar->setValue(1);
                probar->show();
            }
            // New windows paint between files; the user's input waits, so nothing is
            // opened or closed under the loop.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!error.isEmpty()) errors += file + " : " + error + lineEnd;
            if (probar) Tprobar::StepIt(probar->bar1);
        }
    }
    if (!errors.isEmpty())
        Ui::Get().MessageBox(errors, QStringLiteral("Some Files can not be loaded:"), TMsgIcon::None, mbOK);
}

QStringList LocalFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime) return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

// Accepts file drags on its target and hands the drop to the main window.
class TFileDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (!LocalFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList files = LocalFiles(e->mimeData());
            e->acceptProposedAction();
            if (Form1 && !files.isEmpty()) MainForm()->FormDropFiles(files);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString OpenExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

const TOpenRow& OpenRowFor(const QString& fileName)
{
    const QString ext = OpenExtension(fileName);
    if (!ext.isEmpty())
        for (const TOpenRow& row : kOpenTable)
            if (ext == QLatin1String(row.Ext)) return row;
    return kHeuristicRow;
}

const TOpenRow& OpenReaderFor(const QString& fileName)
{
    const TOpenRow& row = OpenRowFor(fileName);
    return row.Reader ? row : kHeuristicRow;
}

QString OpenFilter()
{
    QStringList parts;
    for (const auto& entry : kOpenFilter) parts << QLatin1String(entry[0]) << QLatin1String(entry[1]);
    return parts.join('|');
}

void ForwardFileDrops(QWidget* target)
{
    if (!target) return;
    target->setAcceptDrops(true);
    target->installEventFilter(new TFileDropFilter(target));
}

QString TForm1::loaddata(const QString& fileName)
{
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(loadDepth_);
    if (LoadDataHook) return LoadDataHook(fileName);
    const TOpenRow& row = OpenReaderFor(fileName);
    if (!row.Reader) return kUnknownFormat;
    if (row.LoadingBar && probar) probar->bar->setVisible(true);
    const int32_t result = row.Reader(fileName);
    if (row.Heuristic) return result == 0 ? QString() : kUnknownFormat;
    return ReaderErrorText(result);
}

void TForm1::MenuOpenClick()
{
    const TFileChoice choice = Ui::Get().OpenFile(QStringLiteral("Open Datafile"), OpenFilter(), 1, QString(), true);
    if (!choice.Ok || choice.Files.isEmpty()) return;
    LoadFileList(*this, choice.Files, QStringLiteral("\n\r"));
}

void TForm1::FormDropFiles(const QStringList& fileNames)
{
    LoadFileList(*this, fileNames, QStringLiteral("\r\n"));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    event->acceptProposedAction();
    if (!files.isEmpty()) FormDropFiles(files);
}
