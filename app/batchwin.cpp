/*
 * Converts a list of data files to one output format without questions per file. The list widget's
 * row texts are the only store of the paths; DoitClick copies them and hands each to ConvertFile,
 * which notes the open windows, loads the file and lets SaveWindows write whatever windows are
 * new. One set of path keys lasts for the whole run and decides every output name. Failures come
 * back as text and are collected for the closing message, so the loop carries on after them.
 */
#include "app/batchwin.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "platform/application.h"
#include "platform/ui.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

TBatchwin* Batchwin = nullptr;

namespace {

template <class T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Label and patterns as they stand (".tlf2" twice included); image formats only.
constexpr const char* kBatchFilter[][2] = {
    {"All known Datatypes ",
     "*.plt;*.tlf0;*.tlf1;*.tlf2;*.tlf2;*.tlf3;*.tb0;*.tb1;*.tb2;*.tb3;*.tf0;*.tf1;*.tf2;*.tf3;*.dat;*.stp;"
     "*.pt3;*.sm4;*.sm3"},
    {"AFM Data (*.plt)", "*.plt"},
    {"RHK Files (*.sm3, *.sm4)", "*.sm3;*.sm4"},
    {"SCAN Data (*.dat)", "*.dat"},
    {"SCALA Data (*.tlf0-3,*.tb0-3,*.tf0-3)",
     "*.tlf0;*.tlf1;*.tlf2;*.tlf2;*.tlf3;*.tb0;*.tb1;*.tb2;*.tb2;*.tb3;*.tf0;*.tf1;*.tf2;*.tf3"},
    {"WSxM Data (*.stp)", "*.stp"},
    {"Symphotime (*.pt3)", "*.pt3"},
    {"Alle Dateien (*.*)", "*.*"},
};

// Indexed by the current row of the format combo box, so the order must match the items added in
// the constructor.
constexpr const char* kOutputExt[] = {".stp", ".bmp", ".txt", ".mat"};

// The result is -1 when there is no separator at all; callers add 1 and so start at 0, at the
// whole name. For "C:\data/scan.dat" the two searches give 2 and 7, and 7 wins.
qsizetype LastSeparator(const QString& fileName)
{
    return std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
}

bool EndsWithSeparator(const QString& dir)
{
    return dir.endsWith(u'/') || dir.endsWith(u'\\');
}

// For telling apart names that point to the same file ("a/./b" and "a/b").
QString PathKey(const QString& fileName)
{
    // Works on the text of the path alone, so it also gives a key for an output that does not
    // exist yet.
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// Two sources with one base name (scan.tf0, scan.tb0) would give the same output name;
// the later one gets "_2", "_3", ... before its extension, and no output replaces a
// source of the run.
QString UnusedName(QSet<QString>& used, const QString& dir, const QString& base, const QString& ext)
{
    QString name = dir + base + ext;
    // With scan_0.stp taken, the next try is scan_0_2.stp, then scan_0_3.stp. The set is asked,
    // not the disk, so a file left by an earlier run does not lead to a new number.
    for (int k = 2; used.contains(PathKey(name)); ++k) name = dir + base + "_" + QString::number(k) + ext;
    // Reserved before anything is written: the name stays taken even if the save then raises.
    used.insert(PathKey(name));
    return name;
}

// Web addresses and other non-local URLs are dropped, so an empty result means there is nothing to
// convert.
QStringList LocalFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime) return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

// The progress form goes away however the run ends.
struct HideProbarAtEnd {
    ~HideProbarAtEnd()
    {
        if (probar) probar->hide();
    }
};

} // namespace

QString BatchFilter()
{
    QStringList parts;
    for (const auto& entry : kBatchFilter) parts << QLatin1String(entry[0]) << QLatin1String(entry[1]);
    return parts.join(u'|');
}

QString BatchOutputExt(int formatIndex)
{
    // A combo box without a selection reports -1, which lands on the first extension just like an
    // index past the end.
    if (formatIndex < 0 || formatIndex >= int(std::size(kOutputExt))) return QString::fromLatin1(kOutputExt[0]);
    return QString::fromLatin1(kOutputExt[formatIndex]);
}

QString BatchSourceDir(const QString& fileName)
{
    // A bare file name gives an empty string, and an output built on it is then relative to the
    // current directory.
    return fileName.left(LastSeparator(fileName) + 1);
}

QString BatchBaseName(const QString& fileName)
{
    const QString part = fileName.mid(LastSeparator(fileName) + 1);
    // The dot is searched only behind the last separator, so "run.1/scan" gives "scan" and not
    // "run". Only the last extension goes: "scan.v2.dat" gives "scan.v2".
    const qsizetype dot = part.lastIndexOf(u'.');
    return dot < 0 ? part : part.left(dot);
}

TBatchwin::TBatchwin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The newest window takes the global, so the destructor clears it only while it still points
    // to this one.
    Batchwin = this;
    setObjectName(QStringLiteral("Batchwin"));
    setWindowTitle(QStringLiteral("Batchwin"));
    setMinimumSize(635, 200);
    resize(637, 376);
    setAcceptDrops(true);

    addfiles = Named(new QPushButton(QStringLiteral("Add Files"), this), "addfiles");
    clear = Named(new QPushButton(QStringLiteral("Clear"), this), "clear");
    Label1 = Named(new QLabel(QStringLiteral("save as"), this), "Label1");
    format = Named(new QComboBox(this), "format");
    format->addItems({QStringLiteral("WSxM Files (*.stp)"), QStringLiteral("BMP Pictures (*.bmp)"),
                      QStringLiteral("Text files (*.txt)"), QStringLiteral("MatLab files (*.mat)")});
    format->setCurrentIndex(0);
    Label2 = Named(new QLabel(QStringLiteral("to"), this), "Label2");
    DirectoryEdit1 = Named(new QLineEdit(this), "DirectoryEdit1");
    DirectoryButton = Named(new QToolButton(this), "DirectoryButton");
    DirectoryButton->setText(QStringLiteral("..."));
    Doit = Named(new QPushButton(QStringLiteral("Do It!"), this), "Doit");
    filelist = Named(new QListWidget(this), "filelist");

    auto* top = new QHBoxLayout;
    top->addWidget(addfiles);
    top->addWidget(clear);
    top->addWidget(Label1);
    top->addWidget(format);
    top->addWidget(Label2);
    top->addWidget(DirectoryEdit1, 1);
    top->addWidget(DirectoryButton);
    top->addWidget(Doit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(filelist, 1);

    // Centred with the size set by resize above, so this has to come after it. On a screen 1920
    // wide the left edge is (1920 - 637) / 2 = 641, plus the screen's own offset.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->geometry();
        move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }

    // Handlers that open dialogs or convert files run inside RunGuarded, because Qt does not
    // support exceptions passing through its event loop.
    connect(addfiles, &QPushButton::clicked, this, [this] { RunGuarded([this] { addfilesClick(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { clearClick(); });
    connect(DirectoryButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { DirectoryButtonClick(); }); });
    connect(Doit, &QPushButton::clicked, this, [this] { RunGuarded([this] { DoitClick(); }); });

    FormCreate();
}

TBatchwin::~TBatchwin()
{
    if (Batchwin == this) Batchwin = nullptr;
}

QStringList TBatchwin::FileNames() const
{
    QStringList names;
    for (int i = 0; i < filelist->count(); ++i) names << filelist->item(i)->text();
    return names;
}

void TBatchwin::addfilesClick()
{
    const TFileChoice choice = Ui::Get().OpenFile(QStringLiteral("Open Datafile"), BatchFilter(), 1, QString(), true);
    if (!choice.Ok) return;
    // Duplicates are not filtered: a file listed twice is converted twice, and UnusedName numbers
    // the second set of outputs.
    filelist->addItems(choice.Files);
}

void TBatchwin::FormDropFiles(const QStringList& fileNames)
{
    filelist->addItems(fileNames);
}

void TBatchwin::clearClick()
{
    filelist->clear();
}

void TBatchwin::DirectoryButtonClick()
{
    const QString dir = Ui::Get().ChooseDirectory(QStringLiteral("Select Directory"), DirectoryEdit1->text());
    if (!dir.isEmpty()) DirectoryEdit1->setText(dir);
}

void TBatchwin::DoitClick()
{
    // ConvertFile and SaveWindows use Form1 without a check of their own, so this test covers the
    // whole run.
    if (!Form1) return;
    const QStringList files = FileNames();
    const int count = int(files.size());
    QProgressBar* bar1 = probar ? probar->bar1 : nullptr;
    if (probar) {
        probar->bar->setVisible(false);
        bar1->setVisible(true);
        bar1->setRange(0, count);
        bar1->setValue(0);
        probar->show();
    }
    QSet<QString> used;
    // All sources are reserved before the first conversion. If the list holds scan.dat and
    // scan_0.stp and the format is .stp, the window from scan.dat goes to scan_0_2.stp and the
    // second source is still intact when its turn comes.
    for (const QString& file : files) used.insert(PathKey(file));
    QString errors;
    {
        HideProbarAtEnd guard;
        for (const QString& file : files) {
            if (probar) probar->setWindowTitle("Load process and Save " + QString::number(count) + " Files...");
            const QString error = ConvertFile(file, used);
            if (!error.isEmpty()) errors += file + " : " + error + "\n\r";
            if (probar) {
                Tprobar::StepIt(bar1);
                // Hidden again after each file, so that only the run's own bar1 shows even if
                // loading has switched the other bar on.
                probar->bar->setVisible(false);
            }
        }
    }
    // The guard's block has ended, so the progress form is already hidden; this lets the screen
    // catch up before the message box opens.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString text = QStringLiteral("Batch convert finished!\r\n") +
                         (errors.isEmpty() ? QStringLiteral("No Errors") : QStringLiteral("Errors:\r\n") + errors);
    Ui::Get().MessageBox(text, QStringLiteral("Message"), TMsgIcon::None, mbOK);
}

QString TBatchwin::ConvertFile(const QString& fileName, QSet<QString>& used)
{
    std::vector<Tbasewin*> before;
    // GetWerteCount() serves as the highest index, not a number of windows, hence the "<=". With
    // no window open it is -1 and before stays empty.
    for (int i = 0; i <= Form1->GetWerteCount(); ++i) before.push_back(Form1->GetWerte(i));
    try {
        const QString error = MainForm()->loaddata(fileName);
        // New windows paint; the user's input waits, so nothing changes the list
        // of windows under the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!error.isEmpty()) return error;
        SaveWindows(fileName, before, used);
        return QString();
    } catch (...) {
        // A reader that raises or a write that fails costs this file only: its error
        // goes into the summary, and its windows (perhaps half made or half written)
        // go, so that none is saved under the next file's name.
        const QString message = CurrentExceptionMessage();
        // Runs from the end, so that deleting a window does not shift the ones still to be
        // visited.
        for (int i = Form1->GetWerteCount(); i >= 0; --i) {
            Tbasewin* win = Form1->GetWerte(i);
            if (std::find(before.begin(), before.end(), win) != before.end()) continue;
            try {
                Form1->DeleteWerte(win);
            } catch (...) {
            }
        }
        return message;
    }
}

void TBatchwin::SaveWindows(const QString& fileName, const std::vector<Tbasewin*>& before, QSet<QString>& used)
{
    const QString ext = BatchOutputExt(format->currentIndex());
    // Both branches below leave dir ready to have a name appended: BatchSourceDir keeps the
    // trailing separator, and a typed folder gets one if it lacks it.
    QString dir = DirectoryEdit1->text();
    if (dir.isEmpty())
        dir = BatchSourceDir(fileName);
    else if (!EndsWithSeparator(dir))
        dir += u'/';
    // Split at both separators, the base holds neither: every name stays in dir.
    const QString base = BatchBaseName(fileName);

    std::vector<Tbasewin*> windows;
    for (int i = 0; i <= Form1->GetWerteCount(); ++i) windows.push_back(Form1->GetWerte(i));
    // j counts all open windows, not just the new ones. With a kept window at index 0 and a new
    // image at index 1, scan.dat is saved as scan_1.
    for (size_t j = 0; j < windows.size(); ++j) {
        Tbasewin* win = windows[j];
        // Windows kept from before (a modified one that "Delete all" left) count for
        // the numbers but belong to another file.
        if (!win || std::find(before.begin(), before.end(), win) != before.end()) continue;
        Form1->SetActiveWin(win);
        const bool image = IsClass(win, QStringLiteral("TForm2"));
        const bool graph = IsClass(win, QStringLiteral("Tspecwin"));
        const bool view = IsClass(win, QStringLiteral("Tglwin"));
        // Windows of other classes, such as tables, write nothing and report no error.
        if (!image && !graph && !view) continue;
        const QString name = UnusedName(used, dir, base + "_" + QString::number(j), ext);
        if (image)
            MainForm()->SaveForm2(name, win);
        else if (graph)
            MainForm()->SaveSpec(name, win);
        else
            MainForm()->Saveglwin(name, win);
    }
    // Passing this as sender means the check for unsaved windows still runs. If it is refused, the
    // windows stay open and turn up in the next file's before list, which keeps them from being
    // saved again.
    if (Filewin) Filewin->ItemDeleteallClick(this);
}

void TBatchwin::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file is enough to accept the drag; dropEvent filters the same way and ignores the
    // rest.
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TBatchwin::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    event->acceptProposedAction();
    if (!files.isEmpty()) FormDropFiles(files);
}
