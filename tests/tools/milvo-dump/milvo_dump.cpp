// milvo-dump [--save EXT DIR] FILE...
// Loads each file through the open dispatch of a real Milvo (main window, window list,
// progress form and palette editor, scripted dialogs) and prints every window the
// file made, the error text of a file that fails and every message shown meanwhile.
// With --save, every window is then saved through the save dispatch as
// DIR/FullName + EXT (the name made safe as one file name). The user's configuration
// is never touched.
#include "windowdump.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "core/screenname.h"
#include "app/savedispatch.h"
#include "platform/application.h"
#include "platform/ui.h"
#include "windows/palette/colorwin.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

void Print(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

void Fail(const QString& text)
{
    const QByteArray utf8 = ("milvo-dump: " + text + "\n").toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
}

std::vector<Tbasewin*> Registered()
{
    std::vector<Tbasewin*> out;
    for (int i = 0; Form1 && i <= Form1->GetWerteCount(); ++i)
        if (Tbasewin* w = Form1->GetWerte(i)) out.push_back(w);
    return out;
}

// Windows made since `before`, in the order they were made.
std::vector<Tbasewin*> MadeSince(const std::set<Tbasewin*>& before)
{
    std::vector<Tbasewin*> made;
    for (Tbasewin* w : Registered())
        if (!before.count(w)) made.push_back(w);
    std::stable_sort(made.begin(), made.end(), [](const Tbasewin* a, const Tbasewin* b) {
        const int na = a->ScreenName ? a->ScreenName->Number : 0;
        const int nb = b->ScreenName ? b->ScreenName->Number : 0;
        return na < nb;
    });
    return made;
}

// Paths of the files' folders are left out, so the text does not depend on where
// the files lie.
QString Relative(QString text, const QString& dir)
{
    return text.replace(dir + "/", QStringLiteral("<dir>/"));
}

void PrintMessages(ScriptedUi& ui, const QString& dir)
{
    for (const ScriptedUi::Call& c : ui.Messages())
        Print("  message: " + DumpEscape(Relative(c.Caption, dir)) + " | " + DumpEscape(Relative(c.Text, dir)) + "\n");
    ui.Clear();
}

int Usage()
{
    Fail(QStringLiteral("usage: milvo-dump [--save EXT DIR] FILE..."));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    TApplication::SetCLocale();
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Milvo"));
    auto scripted = std::make_unique<ScriptedUi>();
    ScriptedUi& ui = *scripted;
    Ui::Install(std::move(scripted));

    QStringList args = QCoreApplication::arguments().mid(1);
    QString saveExt, saveDir;
    if (!args.isEmpty() && args.first() == QLatin1String("--save")) {
        if (args.size() < 3) return Usage();
        saveExt = args.at(1);
        saveDir = args.at(2);
        args = args.mid(3);
    }
    if (args.isEmpty()) return Usage();

    auto* form = new TForm1;
    new TFilewin;
    new Tprobar;
    new Tcolorwin;

    std::vector<Tbasewin*> all;
    int index = 0;
    for (const QString& file : args) {
        const QString dir = QFileInfo(file).absolutePath();
        Print("file: " + DumpEscape(QFileInfo(file).fileName()) + "\n");
        std::set<Tbasewin*> before;
        for (Tbasewin* w : Registered()) before.insert(w);
        QString error;
        const bool ok = RunGuarded([&] { error = form->loaddata(QFileInfo(file).absoluteFilePath()); });
        if (!ok) {
            // RunGuarded reported the raised error as the last message.
            const auto messages = ui.Messages();
            Print("  raised: " + DumpEscape(Relative(messages.empty() ? QString() : messages.back().Text, dir)) + "\n");
            if (!ui.Calls.empty()) ui.Calls.pop_back();
        } else if (!error.isEmpty()) {
            Print("  error: " + DumpEscape(error) + "\n");
        }
        PrintMessages(ui, dir);
        for (Tbasewin* w : MadeSince(before)) {
            Print(DumpWindow(*w, ++index));
            all.push_back(w);
        }
    }

    int result = 0;
    if (!saveExt.isEmpty()) {
        // Through the save dispatch by the kind of window; the name is made safe so that
        // every file lands inside DIR.
        for (Tbasewin* w : all) {
            const QString full = w->ScreenName ? w->ScreenName->FullName() : QString();
            const QString name = saveDir + "/" + SafeFileNamePart(full) + saveExt;
            const bool ok = RunGuarded([&] {
                form->SaveForm2(name, w);
                form->SaveSpec(name, w);
            });
            if (ok) {
                Print("saved: " + DumpEscape(QFileInfo(name).fileName()) + "\n");
            } else {
                const auto messages = ui.Messages();
                Print("save failed: " + DumpEscape(QFileInfo(name).fileName()) + ": " +
                      DumpEscape(Relative(messages.empty() ? QString() : messages.back().Text, saveDir)) + "\n");
                result = 3;
            }
            ui.Clear();
        }
    }

    for (Tbasewin* w : Registered()) form->DeleteWerte(w);
    delete form;
    delete colorwin;
    delete probar;
    delete Filewin;
    return result;
}
