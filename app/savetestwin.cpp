/*
 * Runs the dialog that holds up a quit or a bulk delete while windows have unsaved data.
 * CheckUnsaved stores the pending action in Mode and fills the list; with nothing to list it
 * returns true and the caller carries on. Otherwise the caller stops and a button takes over:
 * quitting deletes the windows and perhaps closes the program, saving writes them first and then
 * follows the same path, and going back just closes the dialog.
 */
#include "app/savetestwin.h"
#include "windows/base/basewin.h"
#include "app/filewin.h"
#include "app/mainwin.h"
#include "core/screenname.h"
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStandardItem>
#include <QStyle>
#include <QVBoxLayout>

Tsavetestwin* savetestwin = nullptr;

namespace {
const QString kQuit = QStringLiteral("Quit");
const QString kDeleteAll = QStringLiteral("Delete all");
} // namespace

Tsavetestwin::Tsavetestwin(QWidget* parent) : QDialog(parent)
{
    if (!savetestwin) savetestwin = this;
    setObjectName(QStringLiteral("savetestwin"));
    setWindowTitle(QStringLiteral("Warning unsaved Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(372, 310);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Warning: the following Datas are not saved:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    Label1->setFont(font);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(pal);
    Label1->setWordWrap(true);

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setIconSize(QSize(16, 16));
    Liste->setSelectionMode(QAbstractItemView::NoSelection);

    QStyle* st = style();
    quitbutton = new QPushButton(st->standardIcon(QStyle::SP_DialogIgnoreButton), kQuit, this);
    quitbutton->setObjectName(QStringLiteral("quitbutton"));
    savebutton = new QPushButton(st->standardIcon(QStyle::SP_DialogYesToAllButton), QStringLiteral("Save all"), this);
    savebutton->setObjectName(QStringLiteral("savebutton"));
    backButton = new QPushButton(st->standardIcon(QStyle::SP_DialogNoToAllButton), QStringLiteral("Back to Program"),
                                 this);
    backButton->setObjectName(QStringLiteral("backButton"));
    // No button may act on Enter by accident: each one throws data away or not.
    for (QPushButton* b : {quitbutton, savebutton, backButton}) b->setAutoDefault(false);

    connect(quitbutton, &QPushButton::clicked, this, &Tsavetestwin::quitbuttonClick);
    connect(savebutton, &QPushButton::clicked, this, &Tsavetestwin::savebuttonClick);
    connect(backButton, &QPushButton::clicked, this, &Tsavetestwin::backButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(quitbutton);
    buttons->addWidget(savebutton);
    buttons->addWidget(backButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Liste, 1);
    layout->addLayout(buttons);
}

Tsavetestwin::~Tsavetestwin()
{
    if (savetestwin == this) savetestwin = nullptr;
}

void Tsavetestwin::hideEvent(QHideEvent* event)
{
    // The items hold plain window pointers that would dangle once a window is deleted. Clearing
    // here also covers closing by the title bar, which calls none of the button slots.
    Liste->clear();
    QDialog::hideEvent(event);
}

void Tsavetestwin::backButtonClick()
{
    Liste->clear();
    close();
}

void Tsavetestwin::savebuttonClick()
{
    // A cancelled directory choice saves nothing, so nothing may be thrown away
    // either: the dialog stays with its list.
    if (Form1 && !MainForm()->MenusaveallClick()) return;
    // Not reached when a write throws, so after a failed save no window is deleted. There is no
    // second check for unsaved data on this path.
    quitbuttonClick();
}

bool Tsavetestwin::CheckUnsaved(const QString& mode)
{
    Mode = mode;
    quitbutton->setText(mode);
    Liste->clear();
    if (!Form1) return true;
    // GetWerteCount is the last index, hence <=.
    for (int i = 0; i <= Form1->GetWerteCount(); ++i) {
        Tbasewin* win = Form1->GetWerte(i);
        if (!win || !win->ScreenName || !win->ScreenName->Modified) continue;
        // Giving the list as parent appends the item and hands over ownership, so Liste->clear()
        // frees it.
        auto* item = new QListWidgetItem(Liste);
        // Caption and thumbnail of the window's entry in the window list.
        const QStandardItem* entry = Filewin ? Filewin->filelist->ItemAt(Filewin->filelist->RowOf(win)) : nullptr;
        // Without an entry in the window list the window's own title serves and the item has no
        // icon.
        item->setText(entry ? entry->text() : win->windowTitle());
        if (entry) item->setIcon(entry->icon());
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(win)));
    }
    if (Liste->count() == 0) return true;
    show();
    // The dialog is not modal and may already be open behind another window.
    raise();
    return false;
}

void Tsavetestwin::quitbuttonClick()
{
    // The mode of this dialog, taken before "Delete all" runs a new check of its own.
    const QString mode = Mode;
    // The mode must match one of these two texts exactly; with another mode the button does
    // nothing.
    if (mode == kDeleteAll || mode == kQuit) {
        // A window that fails to delete must not keep the others or the quit alive.
        try {
            if (Filewin) Filewin->ItemDeleteallClick(this);
        } catch (...) {
        }
        close();
    }
    // Comes last, after the windows and this dialog are gone, and uses the local copy because Mode
    // may have changed meanwhile.
    if (mode == kQuit && Form1) Form1->close();
}

