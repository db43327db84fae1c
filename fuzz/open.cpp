// Fuzz target of the readers' whole open path: the input is written to a file (and a
// companion beside it) and read by the open table's reader, with file reading, the
// sweep container's zip extraction and the windows made. Input: one byte choosing the
// file name, a 4-byte little-endian length of the file, the file, then the companion
// (".par" or ".sca"; none when empty). A reader's run-time error ends the input, as
// the program's event loop reports it. Runs headless (offscreen platform, scripted
// dialogs); every window made is deleted before the next input.
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "app/savetestwin.h"
#include "app/opendispatch.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

struct Name {
    const char* File;
    const char* Companion;   // nullptr: the reader reads one file
    bool KeepsPartial;       // the windows of what was read before a fault stay
};

// Every extension the open table routes to a reader of Milvo's own (pictures go to
// Qt's decoders, everything else to the heuristic import's dialog).
constexpr Name kNames[] = {
    {"f.pt3", nullptr, false},  {"f.zsw", nullptr, false}, {"f.sdt", nullptr, false},
    {"f.sif", nullptr, true},   {"f.spe", nullptr, false}, {"f.sm4", nullptr, true},
    {"f.sm3", nullptr, true},   {"f.sm2", nullptr, true},  {"f.stp", nullptr, false},
    {"f.cur", nullptr, false},  {"f.plt", nullptr, false}, {"f07t.dat", "f07.sca", false},
    {"f.tlf0", "f.par", false}, {"f.tb0", "f.par", false}, {"f.tf1", "f.par", false},
};

QTemporaryDir* g_dir = nullptr;

bool Write(const QString& path, const char* data, size_t size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data, qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' temporary folders and the configuration stay in a private folder.
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("TMPDIR", home.path().toLocal8Bit());
    // Readers report odd records on standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    TApplication::SetCLocale();
    // Never destroyed: at exit Qt's thread data is gone before the static objects.
    new TApplication(*argc, *argv);
    Ui::Install(std::make_unique<ScriptedUi>());
    new TForm1;
    new TFilewin;
    new Tprobar;
    new Tsavetestwin;
    g_dir = new QTemporaryDir(home.filePath(QStringLiteral("files")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5) return 0;
    const Name& name = kNames[data[0] % std::size(kNames)];
    size_t split = size_t(data[1]) | size_t(data[2]) << 8 | size_t(data[3]) << 16 | size_t(data[4]) << 24;
    const char* rest = reinterpret_cast<const char*>(data + 5);
    const size_t left = size - 5;
    if (split > left) split = left;

    const QDir dir(g_dir->path());
    for (const QString& f : dir.entryList(QDir::Files)) QFile::remove(dir.filePath(f));
    const QString file = dir.filePath(QString::fromLatin1(name.File));
    if (!Write(file, rest, split)) __builtin_trap();
    if (name.Companion && left > split && !Write(dir.filePath(QString::fromLatin1(name.Companion)), rest + split, left - split))
        __builtin_trap();

    const TOpenRow& row = OpenReaderFor(file);
    if (!row.Reader || row.Heuristic) __builtin_trap();
    try {
        const int32_t rc = row.Reader(file);
        if (rc != 0 && !name.KeepsPartial && Form1->GetWerteCount() >= 0) __builtin_trap();
    } catch (const ERunError&) {
        // Shown as an error by the event loop in the program.
    }

    for (int n = Form1->GetWerteCount() + 1; n > 0; --n) Form1->DeleteWerte(Form1->GetWerte(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestUi().Clear();
    return 0;
}
