#include "app/mainwin.h"
#include "core/linecut.h"
#include "core/modelhooks.h"
#include "windows/base/basewin.h"
#include "windows/base/windowhooks.h"
#include "windows/installhooks.h"
#include "app/probar.h"
#include "app/savetestwin.h"
#include "platform/ui.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace {
constexpr int kStripHeight = 75;
constexpr int kPanelWidths[3] = {350, 350, 50};
// A window manager that refuses to maximize the strip must not make us retry forever:
// at most three tries in a row; once the strip has stayed maximized for a while, a
// later restore by the user is put back again.
constexpr int kMaxRemaximize = 3;
constexpr int kRemaximizeSettleMs = 500;
const QString kMainHelpKeyword = QStringLiteral("HTML/mainwin.html");

bool IsNormalState(Qt::WindowStates s)
{
    return !(s & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}
} // namespace

TForm1::TForm1(QWidget* parent) : TShell(parent)
{
    // Set first: code run from FormCreate already reaches the main window through Form1.
    Form1 = this;
    ModelHooks.WindowCount = [this] { return WindowCount; };
    ModelHooks.TakeListId = [this] { return NextListId++; };
    InstallWindowHooks();

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    Toolbar = new QToolBar(QStringLiteral("Toolbar"), this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setIconSize(QSize(32, 32));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    addToolBar(Toolbar);
    CreateMenus();
    CreateToolbar();

    sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        // At least their design widths, wider for a longer text: the read-outs are
        // read whole. The last panel takes what is left of the strip.
        sbarPanels[i] = new QLabel(sbar);
        sbarPanels[i]->setMinimumWidth(kPanelWidths[i]);
        sbar->addWidget(sbarPanels[i], i == 2 ? 1 : 0);
    }
    sbarPanels[1]->setText(QStringLiteral("Values"));
    setStatusBar(sbar);

    setAcceptDrops(true);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { OpenHelpKeyword(kMainHelpKeyword); });

    FormCreate();
    FitStrip();
    setWindowState(Qt::WindowMaximized);
}

void TForm1::FormCreate()
{
    LineCuts.clear();
    setWindowTitle(MilvoVersion);

    // The per-user configuration lives in <config home>/milvo, independent of the
    // organisation name Qt would put into the application-specific location.
    const QString configDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/milvo");
    QDir().mkpath(configDir);
    config.SetRootName(QStringLiteral("MILVO"));
    config.SetFileName(configDir + QStringLiteral("/milvo.xml"));
    config.SetValue(QStringLiteral("Version"), MilvoVersion);   // written when config is freed

    GlutReady = false;
    SetActiveWin(nullptr);
    WindowCount = 0;
    NextListId = 1;

    ProgramDir = QCoreApplication::applicationDirPath();
    if (!ProgramDir.endsWith('/')) ProgramDir += '/';
    HelpBaseURL = QStringLiteral("file://") + ProgramDir + QStringLiteral("doc");
}

TForm1::~TForm1()
{
    // FormDestroy: the list owns whatever cuts a close did not free.
    FreeLineCuts();
    if (Form1 == this) {
        Form1 = nullptr;
        ModelHooks = {};
        WindowHooks = {};
    }
}

QWidget* TForm1::WerteWidget(int index) const { return GetWerte(index); }

void TForm1::FitStrip()
{
    const int height = std::max(kStripHeight, minimumSizeHint().height());
    setFixedHeight(height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.left(), area.top(), area.width(), height);
    }
}

void TForm1::SetPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < int(sbarPanels.size())) sbarPanels[panel]->setText(text);
}

QString TForm1::PanelText(int panel) const
{
    return panel >= 0 && panel < int(sbarPanels.size()) ? sbarPanels[panel]->text() : QString();
}

void TForm1::OpenHelpKeyword(const QString& keyword)
{
    const QString path = ProgramDir + QStringLiteral("doc/") + keyword;
    // From the local path, so blanks or "#" in the program directory stay part of it.
    if (QFileInfo(path).isFile() && Ui::Get().OpenHelp(QUrl::fromLocalFile(path))) return;
    Ui::Get().MessageBox(QStringLiteral("The help page cannot be shown:\r\n") + QDir::toNativeSeparators(path),
                         QStringLiteral("Help"), TMsgIcon::Error, mbOK);
}

void TForm1::LoadCommandLine(const QStringList& arguments)
{
    QString errors;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg.isEmpty() || arg.startsWith('-')) continue;
        const QString error = loaddata(arg);
        if (!error.isEmpty()) errors += arg + ":" + error + "\r\n";
    }
    if (probar) probar->hide();
    if (!errors.isEmpty())
        Ui::Get().MessageBox(QStringLiteral("Error load files:\r\n") + errors, QStringLiteral("Error"),
                             TMsgIcon::Error, mbOK);
}

void TForm1::DeleteLineCut(TLineCut* cut)
{
    const auto it = std::find(LineCuts.begin(), LineCuts.end(), cut);
    if (it == LineCuts.end()) return;
    LineCuts.erase(it);   // out of the list first: the destructor repaints windows
    delete cut;
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) FormWindowStateChange();
}

void TForm1::FormWindowStateChange()
{
    if (IsNormalState(windowState())) {
        if (remaximizeCount_ < kMaxRemaximize) {
            ++remaximizeCount_;
            setWindowState((windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
        }
    }
    if (windowState() & Qt::WindowMinimized) {
        remaximizeCount_ = 0;   // a restore from here may re-maximize again
        for (int i = 0; i <= GetWerteCount(); ++i)
            if (QWidget* w = WerteWidget(i)) w->setWindowState(Qt::WindowMinimized);
    }
    if (windowState() & Qt::WindowMaximized) {
        QTimer::singleShot(kRemaximizeSettleMs, this, [this] {
            if (windowState() & Qt::WindowMaximized) remaximizeCount_ = 0;
        });
        for (int i = 0; i <= GetWerteCount(); ++i)
            if (QWidget* w = WerteWidget(i)) w->setWindowState(Qt::WindowNoState);
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::FormCloseQuery()
{
    // Without the dialog (a test without start-up) nothing can be asked.
    return !savetestwin || savetestwin->CheckUnsaved(QStringLiteral("Quit"));
}

void TForm1::FreeLineCuts()
{
    // Empty the list first: a cut's destructor repaints the windows that show it.
    const std::vector<TLineCut*> cuts = std::move(LineCuts);
    LineCuts.clear();
    for (TLineCut* cut : cuts) delete cut;
}

void TForm1::FormClose()
{
    FreeLineCuts();
    for (int n = GetWerteCount() + 1; n > 0; --n) DeleteWerte(GetWerte(0));
    // Closing the main window ends the program even while other top-level windows
    // (window list, tool dialogs) are still open.
    QCoreApplication::quit();
}
