/*
 * Fills a list with candidate windows for one target and, on OK, passes the selected ones to it.
 * ShowFor stores the target and builds the visible rows and windows_ in step, so a row number is
 * the key that chooseokClick later turns back into a window through WindowOf. A 3D view as target
 * gets its texture replaced, while an image target needs an active line for the choice to have an
 * effect. Target and the stored windows are guarded pointers, so a window closed in the meantime
 * reads as null.
 */
#include "windows/view3d/choosewindow.h"
#include "windows/base/windowlist.h"
#include "core/linecut.h"
#include "windows/base/shell.h"
#include "core/werte.h"
#include "core/tex.h"
#include "core/topo.h"
#include "windows/image/imagewin.h"
#include "windows/view3d/glwin.h"
#include <QListWidget>
#include <QPushButton>
#include <QStandardItem>
#include <vector>

Tchooser* chooser = nullptr;

namespace {

// A null win is allowed: the cast yields null and IsClass is then not reached. Both the C++ type
// and the class name must match.
TForm2* AsImage(Tbasewin* win)
{
    auto* image = dynamic_cast<TForm2*>(win);
    return image && IsClass(win, QStringLiteral("TForm2")) ? image : nullptr;
}

Tglwin* AsView(Tbasewin* win)
{
    auto* view = dynamic_cast<Tglwin*>(win);
    return view && IsClass(win, QStringLiteral("Tglwin")) ? view : nullptr;
}

// The selected window's values and display range become the view's texture grid.
void TakeTexture(Tglwin& view, const TWerte& from)
{
    Ttex& tex = *view.Tex;
    tex.BeginUpdate();
    tex.SetSize(from.Width, from.Height);
    tex.Data = from.Data;
    tex.SetMax(from.Max);
    tex.SetMin(from.Min);
    tex.UpdateLock = false;
    view.TextureChanged();   // builds the texture once and repaints
}

} // namespace

Tchooser::Tchooser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("chooser"));
    setWindowTitle(QStringLiteral("chooser"));
    // The first chooser becomes the shared one and a later one leaves it in place; the destructor
    // clears the pointer just for the instance it names.
    if (!chooser) chooser = this;
    resize(320, 260);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(0, 0, 320, 214);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    chooseok = new QPushButton(QStringLiteral("OK"), this);
    chooseok->setObjectName(QStringLiteral("chooseok"));
    chooseok->setGeometry(60, 222, 90, 30);
    choosecancel = new QPushButton(QStringLiteral("Cancel"), this);
    choosecancel->setObjectName(QStringLiteral("choosecancel"));
    choosecancel->setGeometry(170, 222, 90, 30);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { chooseokClick(); });
    connect(chooseok, &QPushButton::clicked, this, [this] { chooseokClick(); });
    connect(choosecancel, &QPushButton::clicked, this, [this] { choosecancelClick(); });
    FormCreate();
    if (Form1) Form1->AddToolWindow(this);
}

Tchooser::~Tchooser()
{
    if (chooser == this) chooser = nullptr;
}

// The icons are those of the window list: each item takes its entry's thumbnail.
void Tchooser::FormCreate() {}

void Tchooser::ShowFor(Tbasewin* target, bool multiSelect)
{
    list->clear();
    windows_.clear();
    list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    Target = target;
    if (!target || !Form1 || !WindowList) return;
    Tglwin* view = AsView(target);
    // A view is compared by its surface data, an image by its own value grid.
    const TWerte* want = view ? static_cast<const TWerte*>(view->Topo.get()) : target->Werte.get();
    if (!want || (!view && !AsImage(target))) return;
    for (int i = 0; i <= Form1->GetWerteCount(); ++i) {
        TForm2* image = AsImage(Form1->GetWerte(i));
        if (!image || image == target || !image->Werte) continue;
        // Exactly the same extent: cuts are shared in pixels of equal physical size.
        if (image->Werte->XSize != want->XSize || image->Werte->YSize != want->YSize) continue;
        // Entry i belongs to window i. Without an entry the row is still added, with no icon or
        // text, which keeps windows_ parallel to the list.
        const QStandardItem* entry = WindowList->ItemAt(i);
        new QListWidgetItem(entry ? entry->icon() : QIcon(), entry ? entry->text() : QString(), list);
        windows_.emplace_back(image);
    }
    show();
    raise();
}

TForm2* Tchooser::WindowOf(int row) const
{
    return row >= 0 && size_t(row) < windows_.size() ? windows_[size_t(row)].data() : nullptr;
}

void Tchooser::chooseokClick()
{
    // If the target was closed while the chooser was open, both casts give null and the click just
    // closes the chooser.
    TForm2* image = AsImage(Target);
    std::vector<TForm2*> picked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            if (TForm2* win = WindowOf(row)) picked.push_back(win);
    if (Tglwin* view = AsView(Target); view && !picked.empty()) {
        // A view has one texture, so of several selected rows the topmost is used.
        TakeTexture(*view, *picked.front()->Werte);
        close();
        return;
    }
    TLineCut* line = image ? image->ActiveLine : nullptr;
    if (image && line && !picked.empty()) {
        // The window is prepared for the line's mode before it joins the line. Changed() follows
        // once after the loop, so several added windows cost one notification.
        for (TForm2* win : picked) {
            if (line->IndexOfWindow(win) >= 0) continue;   // already shows the line
            if (line->ProfileMode) win->CreateLineGraphWindow();
            else if (line->RectMode) win->PrepareCutWindow();
            line->AddWindow(win);
        }
        line->Changed();
    }
    close();
}

void Tchooser::choosecancelClick()
{
    // Rows and windows_ are emptied together so that no row number can point at an old window.
    list->clear();
    windows_.clear();
    close();
}
