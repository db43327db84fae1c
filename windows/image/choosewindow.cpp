#include "windows/image/choosewindow.h"
#include "core/filewin.h"
#include "core/linecut.h"
#include "core/mainwin.h"
#include "core/werte.h"
#include "windows/image/imagewin.h"
#include <QListWidget>
#include <QPushButton>
#include <QStandardItem>
#include <vector>

Tchooser* chooser = nullptr;

namespace {

TForm2* AsImage(Tbasewin* win)
{
    auto* image = dynamic_cast<TForm2*>(win);
    return image && IsClass(win, QStringLiteral("TForm2")) ? image : nullptr;
}

} // namespace

Tchooser::Tchooser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("chooser"));
    setWindowTitle(QStringLiteral("chooser"));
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
    if (!target || !target->Werte || !Form1 || !Filewin) return;
    const TWerte& want = *target->Werte;
    const bool forImage = AsImage(target) != nullptr;
    // 3D view (Tglwin): windows of its surface grid's (Ttopo) XSize and YSize are
    // listed; comes with the 3D view.
    for (int i = 0; forImage && i <= Form1->GetWerteCount(); ++i) {
        TForm2* image = AsImage(Form1->GetWerte(i));
        if (!image || image == target || !image->Werte) continue;
        // Exactly the same extent: cuts are shared in pixels of equal physical size.
        if (image->Werte->XSize != want.XSize || image->Werte->YSize != want.YSize) continue;
        const QStandardItem* entry = Filewin->filelist->ItemAt(i);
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
    TForm2* image = AsImage(Target);
    // 3D view target: the selected window's values become its texture grid (Ttex),
    // with its display range; comes with the 3D view.
    std::vector<TForm2*> picked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            if (TForm2* win = WindowOf(row)) picked.push_back(win);
    TLineCut* line = image ? image->ActiveLine : nullptr;
    if (image && line && !picked.empty()) {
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
    list->clear();
    windows_.clear();
    close();
}
