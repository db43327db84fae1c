// Start-up: number format, application, dialogs facade, main window and the dialog
// windows in their fixed order, command-line files, event loop. The configuration
// file is written when the main window is freed.
#include "app/aboutwin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "app/probar.h"
#include "app/savetestwin.h"
#include "app/batchwin.h"
#include "app/exportwin.h"
#include "formats/heuristic/heuwin.h"
#include "app/opendispatch.h"
#include "platform/application.h"
#include "platform/screenplace.h"
#include "platform/singleinstance.h"
#include "platform/ui.h"
#include "windows/view3d/choosewindow.h"
#include "windows/image/cutpict.h"
#include "windows/image/filterwindow.h"
#include "windows/image/flatten.h"
#include "windows/image/flimscale.h"
#include "windows/image/resize.h"
#include "windows/image/rotate.h"
#include "windows/image/setupwindow.h"
#include "windows/linegraph/spec2image.h"
#include "windows/linegraph/specsetup.h"
#include "windows/palette/colorwin.h"
#include "windows/tables/calcwin.h"
#include "windows/tables/matrixsetup.h"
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

    // The forms in their fixed order.
    auto* mainWindow = new TForm1;   // sets Form1
    new TFilewin;       // each sets its global
    ForwardFileDrops(Filewin);   // files dropped on the list open like the main window's
    new Tprobar;
    new Tcolorwin;
    new TForm3;
    new Trotatewin;
    new Tresizewin;
    new TBatchwin;
    new Tcutpictwin;
    new Tspecsetwin;
    new Tsetup3dwin;
    new Tsetupwin;
    new Tchooser;
    new Tfilterwin;
    new Tsavetestwin;
    new TCalcwin;
    new TAboutwin;
    new Tmatrixsetup;
    new Tspec2image;
    new THeuwin;
    new Tflimwin;
    new Texportwin;
    mainWindow->show();
    // The files' windows cascade below the strip and are sized with its frame.
    WaitUntilShown(mainWindow, 1000);

    UniqueInstance1.SetOnOtherInstance([mainWindow](int count, const QStringList& args) {
        RunGuarded([&] { mainWindow->UniqueInstance1OtherInstance(count, args); });
    });
    if (arguments.size() > 1)
        RunGuarded([&] { mainWindow->LoadCommandLine(arguments); });

    const int result = app.exec();
    UniqueInstance1.SetOnOtherInstance(nullptr);
    delete mainWindow;
    // Each dialog clears its global when freed.
    delete Exportwin;
    delete flimwin;
    delete Heuwin;
    delete spec2image;
    delete matrixsetup;
    delete Aboutwin;
    delete Calcwin;
    delete savetestwin;
    delete filterwin;
    delete chooser;
    delete setupwin;
    delete setup3dwin;
    delete specsetwin;
    delete cutpictwin;
    delete Batchwin;
    delete resizewin;
    delete rotatewin;
    delete Form3;
    delete colorwin;
    delete probar;
    delete Filewin;
    return result;
}
