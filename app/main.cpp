// Start-up: number format, application, dialogs facade, main window and the dialog
// windows in their fixed order, command-line files, event loop. The configuration
// file is written when the main window is freed.
#include "core/aboutwin.h"
#include "core/filewin.h"
#include "core/mainwin.h"
#include "core/probar.h"
#include "core/savetestwin.h"
#include "formats/heuristic/heuwin.h"
#include "formats/opendispatch.h"
#include "platform/application.h"
#include "platform/singleinstance.h"
#include "platform/ui.h"
#include "windows/palette/colorwin.h"
#include "windows/view3d/setup3dwin.h"
#include <memory>

int main(int argc, char** argv)
{
    TApplication::SetCLocale();
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Milvo"));
    Ui::Install(std::make_unique<QtUi>());

    // A second start hands its arguments to the running Milvo and ends without a
    // window; when that one does not answer, this start goes on by itself.
    TUniqueInstance UniqueInstance1(QStringLiteral("Milvo"));
    const QStringList arguments = QCoreApplication::arguments();
    if (!UniqueInstance1.TryBecomePrimary() && UniqueInstance1.SendToPrimary(arguments.mid(1)))
        return 0;

    // The forms in their fixed order; dialogs still to come take their places
    // between these (flatten ... filter dialog after the palette editor, the
    // calculator after savetestwin, matrix setup ... export dialog after Aboutwin).
    auto* mainWindow = new TForm1;   // sets Form1
    new TFilewin;       // each sets its global
    ForwardFileDrops(Filewin);   // files dropped on the list open like the main window's
    new Tprobar;
    new Tcolorwin;
    new Tsetup3dwin;    // after the line-graph setup, before the image setup
    new Tsavetestwin;
    new TAboutwin;
    new THeuwin;        // after the spectra-to-image dialog, before the FLIM scale one
    mainWindow->show();

    UniqueInstance1.SetOnOtherInstance([mainWindow](int count, const QStringList& args) {
        RunGuarded([&] { mainWindow->UniqueInstance1OtherInstance(count, args); });
    });
    if (arguments.size() > 1)
        RunGuarded([&] { mainWindow->LoadCommandLine(arguments); });

    const int result = app.exec();
    UniqueInstance1.SetOnOtherInstance(nullptr);
    delete mainWindow;
    // Each dialog clears its global when freed.
    delete Heuwin;
    delete Aboutwin;
    delete savetestwin;
    delete setup3dwin;
    delete colorwin;
    delete probar;
    delete Filewin;
    return result;
}
