/*
 * Keeps the list of open data windows and offers show, hide, duplicate and delete on them.
 * TFileList holds one item model seen through a table and an icon view with a common selection;
 * TFilewin fills it. AddWindow makes a row whose first item carries the window pointer and a
 * thumbnail slot, RefreshItem copies the window's current texts and icon into that row and sorts
 * again, and RemoveWindow takes the row out. Rows move with each sort, so the window is found by
 * its stored pointer, not by a remembered row number. Registering and deleting windows is left to
 * Form1.
 */
#include "app/filewin.h"
#include "windows/base/basewin.h"
#include "app/mainwin.h"
#include "app/savetestwin.h"
#include "core/screenname.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "windows/image/imagewin.h"
#include "windows/linegraph/specwin.h"
#include "windows/tables/matrixwin.h"
#include "windows/tables/spreadsheet.h"
#include "windows/view3d/glwin.h"
#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

TFilewin* Filewin = nullptr;

namespace {

constexpr int kColumns = 4;
constexpr int kMinColumnWidth = 100;
// The window and slot roles are set on the item in column 0 only; the sort key is set on every
// cell.
constexpr int kWindowRole = Qt::UserRole + 1;   // the data window
constexpr int kImageRole = Qt::UserRole + 2;    // its iconlist slot
constexpr int kSortRole = Qt::UserRole + 3;     // case-folded text

// The pointer is stored as a plain integer and the list does not own the window, so its row must
// be removed before the window's memory goes. An item without the role yields null.
Tbasewin* WindowOf(const QStandardItem* item)
{
    return item ? reinterpret_cast<Tbasewin*>(item->data(kWindowRole).value<quintptr>()) : nullptr;
}

// Writes text and sort key together; calling setText alone would leave the row sorted by its old
// text. Case folding puts "Scan" and "scan" side by side.
void SetText(QStandardItem* item, const QString& text)
{
    item->setText(text);
    item->setData(text.toCaseFolded(), kSortRole);
}

} // namespace

// ------------------------------------------------------------------ image list

int TImageList::Add(const TBitmap& bmp)
{
    // Slots are only ever appended, so the last index belongs to the new picture and stays valid
    // for as long as the list exists.
    images_.push_back(QPixmap::fromImage(bmp.ToImage()));
    return int(images_.size()) - 1;
}

void TImageList::Replace(int index, const TBitmap& bmp)
{
    if (index >= 0 && index < Count()) images_[size_t(index)] = QPixmap::fromImage(bmp.ToImage());
}

void TImageList::Release(int index)
{
    // The slot is emptied, not erased: erasing would shift all higher slots, whose numbers other
    // rows hold in kImageRole.
    if (index >= 0 && index < Count()) images_[size_t(index)] = QPixmap();
}

QPixmap TImageList::Get(int index) const
{
    return index >= 0 && index < Count() ? images_[size_t(index)] : QPixmap();
}

// ------------------------------------------------------------------ list view

TFileList::TFileList(QWidget* parent) : QWidget(parent)
{
    Items = new QStandardItemModel(0, kColumns, this);
    Items->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("File type"),
                                      QStringLiteral("Actions"), QStringLiteral("Filename")});
    // Sorting compares the folded text, not the displayed one.
    Items->setSortRole(kSortRole);

    ReportView = new QTreeView;
    ReportView->setObjectName(QStringLiteral("filelistReport"));
    ReportView->setModel(Items);
    ReportView->setRootIsDecorated(false);
    ReportView->setItemsExpandable(false);
    ReportView->setUniformRowHeights(true);
    ReportView->setIconSize(QSize(32, 32));
    ReportView->header()->setStretchLastSection(false);
    ReportView->header()->setMinimumSectionSize(kMinColumnWidth);
    ReportView->header()->setSectionsClickable(true);
    for (int c = 0; c < kColumns; ++c) ReportView->header()->resizeSection(c, kMinColumnWidth);

    IconView = new QListView;
    IconView->setObjectName(QStringLiteral("filelistIcons"));
    IconView->setModel(Items);
    // Must follow both setModel calls, because setModel gives a view a new selection model.
    // Sharing works only as both views show the same model.
    IconView->setSelectionModel(ReportView->selectionModel());   // one selection for both
    IconView->setIconSize(QSize(32, 32));
    IconView->setResizeMode(QListView::Adjust);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(ReportView),
                                    static_cast<QAbstractItemView*>(IconView)}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // Whole rows are selected, which Selected() relies on when it calls isRowSelected.
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Both views report through the same signals, so the form need not know which one is
        // showing.
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { emit DoubleClicked(); });
        // The view selects the entry under the pointer before the menu is asked for.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
            emit RightButtonDown(view->viewport()->mapToGlobal(pos));
        });
    }

    stack_ = new QStackedWidget(this);
    // The views were created without a parent; the stack takes ownership of them here.
    stack_->addWidget(ReportView);
    stack_->addWidget(IconView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    SetViewStyle(TViewStyle::Report);
}

void TFileList::SetViewStyle(TViewStyle style)
{
    style_ = style;
    switch (style) {
    case TViewStyle::Report:
        stack_->setCurrentWidget(ReportView);
        // The settings after the switch concern the icon view only.
        return;
    case TViewStyle::Icon:
        IconView->setViewMode(QListView::IconMode);
        IconView->setFlow(QListView::LeftToRight);
        break;
    case TViewStyle::SmallIcon:
        IconView->setViewMode(QListView::ListMode);
        IconView->setFlow(QListView::LeftToRight);
        break;
    case TViewStyle::List:
        IconView->setViewMode(QListView::ListMode);
        IconView->setFlow(QListView::TopToBottom);
        break;
    }
    IconView->setWrapping(true);
    // Icon mode would otherwise let the user drag entries to other places.
    IconView->setMovement(QListView::Static);
    stack_->setCurrentWidget(IconView);
}

int TFileList::ColumnWidth(int column) const { return ReportView->header()->sectionSize(column); }

void TFileList::SetColumnWidth(int column, int width) { ReportView->header()->resizeSection(column, width); }

void TFileList::SortBy(int column)
{
    // An unknown column is ignored and the last valid one stays in force for later sorts.
    if (column < 0 || column >= kColumns) return;
    sortColumn_ = column;
    Items->sort(column, Qt::AscendingOrder);   // a stable sort
}

int TFileList::Count() const { return Items->rowCount(); }

QStandardItem* TFileList::ItemAt(int row) const
{
    return row >= 0 && row < Items->rowCount() ? Items->item(row, 0) : nullptr;
}

Tbasewin* TFileList::WindowAt(int row) const { return WindowOf(ItemAt(row)); }

int TFileList::RowOf(const Tbasewin* win) const
{
    // The pointer is only compared, not dereferenced, so this also works for a window that is
    // being destroyed.
    if (!win) return -1;
    for (int row = 0; row < Items->rowCount(); ++row)
        if (WindowOf(Items->item(row, 0)) == win) return row;
    return -1;
}

Tbasewin* TFileList::Selected() const
{
    const QItemSelectionModel* sel = ReportView->selectionModel();
    const QModelIndex current = sel->currentIndex();
    // The current index can remain on a row that is no longer selected, so it counts only if its
    // row is. Otherwise the first selected row is taken, and with none the result is null.
    if (current.isValid() && sel->isRowSelected(current.row(), QModelIndex())) return WindowAt(current.row());
    const QModelIndexList rows = sel->selectedRows(0);
    return rows.isEmpty() ? nullptr : WindowAt(rows.first().row());
}

void TFileList::Select(int row)
{
    QItemSelectionModel* sel = ReportView->selectionModel();
    // Any row out of range, such as -1, clears the selection.
    if (row < 0 || row >= Items->rowCount()) {
        sel->clear();
        return;
    }
    sel->setCurrentIndex(Items->index(row, 0),
                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ------------------------------------------------------------------ window list form

TFilewin::TFilewin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // One object serves under two globals; the destructor clears each only if it still points
    // here.
    Filewin = this;
    WindowList = this;
    setObjectName(QStringLiteral("Filewin"));
    setWindowTitle(QStringLiteral("Filewin"));
    resize(486, 246);

    filelist = new TFileList(this);
    filelist->setObjectName(QStringLiteral("filelist"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filelist);

    Itemmenu = new QMenu(this);
    Itemmenu->setObjectName(QStringLiteral("Itemmenu"));
    // Creates, names and connects an action whose handler takes no argument. "Delete all" needs a
    // sender passed along and is therefore connected by hand below.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (TFilewin::*handler)()) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    ItemShow = add(Itemmenu, "ItemShow", QStringLiteral("Show"), &TFilewin::filelistDblClick);
    ItemHide = add(Itemmenu, "ItemHide", QStringLiteral("Hide"), &TFilewin::ItemHideClick);
    listRebuild = add(Itemmenu, "listRebuild", QStringLiteral("Refresh"), &TFilewin::listRebuildClick);
    mode = Itemmenu->addMenu(QStringLiteral("View mode"));
    mode->setObjectName(QStringLiteral("mode"));
    ShowIcon = add(mode, "ShowIcon", QStringLiteral("Icons"), &TFilewin::ShowIconClick);
    ShowsIcon = add(mode, "ShowsIcon", QStringLiteral("Small Icons"), &TFilewin::ShowsIconClick);
    showlist = add(mode, "showlist", QStringLiteral("List"), &TFilewin::showlistClick);
    Showreport = add(mode, "Showreport", QStringLiteral("Report"), &TFilewin::ShowreportClick);
    ItemDouble = add(Itemmenu, "ItemDouble", QStringLiteral("Duplicate"), &TFilewin::ItemDoubleClick);
    ItemDelete = add(Itemmenu, "ItemDelete", QStringLiteral("Delete"), &TFilewin::ItemDeleteClick);
    ItemDeleteall = Itemmenu->addAction(QStringLiteral("Delete all"));
    ItemDeleteall->setObjectName(QStringLiteral("ItemDeleteall"));
    connect(ItemDeleteall, &QAction::triggered, this, [this] { ItemDeleteallClick(ItemDeleteall); });

    connect(filelist, &TFileList::DoubleClicked, this, &TFilewin::filelistDblClick);
    connect(filelist, &TFileList::RightButtonDown, this, &TFilewin::ListBox2MouseDown);
    connect(filelist->ReportView->header(), &QHeaderView::sectionClicked, this, &TFilewin::filelistColumnClick);

    // Comes last because it positions the form from its height, which resize has set by now.
    FormCreate();
}

TFilewin::~TFilewin()
{
    if (Filewin == this) Filewin = nullptr;
    if (WindowList == this) WindowList = nullptr;
}

QStandardItem* TFilewin::ItemAt(int row) const { return filelist->ItemAt(row); }

void TFilewin::AddWindow(Tbasewin* win)
{
    // The empty picture only reserves a slot; RefreshItem puts the real icon into it.
    const int slot = iconlist.Add(TBitmap());

    auto* item = new QStandardItem;
    // Both roles must be set before RefreshItem, which returns early for an item without a window
    // and reads the slot number.
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(win)), kWindowRole);
    item->setData(slot, kImageRole);
    QList<QStandardItem*> row{item};
    for (int c = 1; c < filelist->Items->columnCount(); ++c) row.append(new QStandardItem);
    filelist->Items->appendRow(row);
    // Sorts as its last step, so the new row may end up anywhere in the list.
    RefreshItem(item);
}

int TFilewin::Count() const { return filelist->Count(); }

Tbasewin* TFilewin::WindowAt(int row) const { return filelist->WindowAt(row); }

void TFilewin::Resort() { filelist->SortBy(filelist->SortColumn()); }

void TFilewin::FormCreate()
{
    // Keeps the x position and leaves 80 pixels under the form: on a screen 1080 high, a height of
    // 246 gives y = 754.
    move(x(), GetScreenSize().height() - height() - 80);
}

void TFilewin::WidenColumn(int column, const QString& text)
{
    // Allows 30 percent for margins, so a text 200 pixels wide asks for 260. Columns are only
    // widened here, and a user's wider setting survives a refresh.
    const int needed = nearest(QFontMetrics(font()).horizontalAdvance(text) * 1.3);
    if (filelist->ColumnWidth(column) < needed) filelist->SetColumnWidth(column, needed);
}

void TFilewin::RefreshItem(QStandardItem* item)
{
    // A null item asks for a repaint only.
    if (!item) {
        filelist->update();
        return;
    }
    Tbasewin* win = WindowOf(item);
    if (!win) return;
    // A window that is not visible is listed in brackets, "[ scan ]" for "scan".
    const bool hidden = !win->isVisible();
    const QString pre = hidden ? QStringLiteral("[ ") : QString();
    const QString post = hidden ? QStringLiteral(" ]") : QString();

    const int slot = item->data(kImageRole).toInt();
    iconlist.Replace(slot, *win->NIcon);
    item->setIcon(QIcon(iconlist.Get(slot)));

    // This number holds only until the next sort, so all cells of the row have to be written
    // before SortBy is called.
    const int row = item->row();
    auto sub = [&](int column) {
        QStandardItem* s = filelist->Items->item(row, column);
        if (!s) {
            s = new QStandardItem;
            filelist->Items->setItem(row, column, s);
        }
        return s;
    };
    if (const Tscreenname* name = win->ScreenName.get()) {
        SetText(item, pre + name->Caption() + post);
        SetText(sub(1), name->TypeText);
        SetText(sub(2), name->HistoryText());
        SetText(sub(3), name->FileName);
        WidenColumn(1, name->TypeText);
        WidenColumn(2, name->HistoryText());
        WidenColumn(3, name->FileName);
        // Uses the item's text, not the bare caption, so that the brackets fit too.
        WidenColumn(0, item->text());
    } else {
        // A window without a screen name shows its title, and the other columns are emptied in
        // case they held older texts.
        SetText(item, win->windowTitle());
        for (int c = 1; c < kColumns; ++c) SetText(sub(c), QString());
    }
    // Kept sorted by caption, so the list order stays the window order.
    if (!batchRefresh_) filelist->SortBy(filelist->SortColumn());
    filelist->update();
}

void TFilewin::RefreshWindowItem(const Tbasewin* win)
{
    const int row = filelist->RowOf(win);
    // A window that is not in the list is skipped without an error.
    if (row >= 0) RefreshItem(filelist->ItemAt(row));
}

void TFilewin::RefreshList()
{
    // Holds back the sort in RefreshItem. If each call sorted, rows would move under the loop, and
    // some windows would be refreshed twice and others not at all. One sort after the loop
    // replaces them.
    batchRefresh_ = true;
    for (int row = 0; row < filelist->Count(); ++row) RefreshItem(filelist->ItemAt(row));
    batchRefresh_ = false;
    filelist->SortBy(filelist->SortColumn());
}

void TFilewin::RemoveWindow(const Tbasewin* win)
{
    const int row = filelist->RowOf(win);
    if (row < 0) return;
    // Every window ever registered keeps a slot: only its thumbnail is freed, or a long
    // session (a batch conversion of thousands of files) grows by one picture a window.
    iconlist.Release(filelist->ItemAt(row)->data(kImageRole).toInt());
    // Has to come after the slot is released, since the slot number is stored in the row's own
    // item.
    filelist->Items->removeRow(row);
}

// ------------------------------------------------------------------ list events

void TFilewin::filelistColumnClick(int column) { filelist->SortBy(column); }

void TFilewin::filelistDblClick()
{
    Tbasewin* win = filelist->Selected();
    if (!win) return;
    win->ShowWindow();
    // Brings a minimised or maximised window back to its normal size.
    win->setWindowState(Qt::WindowNoState);
}

void TFilewin::ListBox2MouseDown(const QPoint& globalPos)
{
    // No menu opens over empty space. The handlers still check the selection themselves, as a
    // double-click reaches one of them without the menu.
    if (filelist->Selected()) Itemmenu->popup(globalPos);
}

void TFilewin::ItemHideClick()
{
    // Closes the window without removing its entry here, so it can be shown again from the list.
    if (Tbasewin* win = filelist->Selected()) win->close();
}

void TFilewin::listRebuildClick() { RefreshList(); }

void TFilewin::SetStyle(TViewStyle style)
{
    filelist->SetViewStyle(style);
    // The refresh also sorts again and fetches the current thumbnails for the newly shown view.
    RefreshList();
}

void TFilewin::ShowIconClick() { SetStyle(TViewStyle::Icon); }
void TFilewin::ShowsIconClick() { SetStyle(TViewStyle::SmallIcon); }
void TFilewin::showlistClick() { SetStyle(TViewStyle::List); }
void TFilewin::ShowreportClick() { SetStyle(TViewStyle::Report); }

void TFilewin::ItemDoubleClick()
{
    Tbasewin* win = filelist->Selected();
    if (!win || !Form1) return;
    // The cast supplies the typed pointer and the class name has to agree as well. A window that
    // fails either test falls through to the next branch; a class without a branch is not copied.
    if (auto* image = dynamic_cast<TForm2*>(win); image && IsClass(win, QStringLiteral("TForm2"))) {
        TForm2* copy = image->Duplicate(QStringLiteral("copy"));
        Form1->AddWerte(copy);
        copy->Redraw();
        copy->show();
    } else if (auto* graph = dynamic_cast<Tspecwin*>(win); graph && IsClass(win, QStringLiteral("Tspecwin"))) {
        Tspecwin* copy = graph->Duplicate();
        Form1->AddWerte(copy);
        copy->UpdateIcon();
        copy->show();
    } else if (auto* sheet = dynamic_cast<Tspreadsheet*>(win); sheet && IsClass(win, QStringLiteral("Tspreadsheet"))) {
        Tspreadsheet* copy = sheet->Duplicate();
        Form1->AddWerte(copy);
        copy->show();
    } else if (auto* matrix = dynamic_cast<Tmatrixwin*>(win); matrix && IsClass(win, QStringLiteral("Tmatrixwin"))) {
        Tmatrixwin* copy = matrix->Duplicate();
        Form1->AddWerte(copy);
        copy->show();
    } else if (auto* view = dynamic_cast<Tglwin*>(win); view && IsClass(win, QStringLiteral("Tglwin"))) {
        Tglwin* copy = view->Duplicate();
        Form1->AddWerte(copy);
        copy->Redraw();
        copy->show();
    }
    // Runs after show(), since RefreshItem puts brackets around the caption of a window that is
    // not visible yet.
    RefreshList();
}

void TFilewin::ItemDeleteClick()
{
    Tbasewin* win = filelist->Selected();
    if (!win || !Form1) return;
    // Tool windows such as the export dialog register with Form1 and may be working on this
    // window's data, so they close before it goes. They stay closed even if the question below is
    // answered with no.
    Form1->CloseToolWindows();
    if (win->ScreenName && win->ScreenName->Modified &&
        !Ui::Get().AskYesNo(QStringLiteral("WARNING, unsaved Data\r\nDo you really want delete?"),
                            QStringLiteral("Data not saved")))
        return;
    Form1->DeleteWerte(win);
    // GetWerteCount() is the highest index, so 0 still means one window, and -1 means none is left
    // to show.
    if (Form1->GetWerteCount() >= 0) {
        if (Tbasewin* first = Form1->GetWerte(0)) first->ShowWindow();
    } else {
        Form1->SetActiveWin(nullptr);
    }
}

void TFilewin::ItemDeleteallClick(QObject* sender)
{
    if (!Form1) return;
    // The dialog's own request has been through the check already; asking again
    // would only refill its list with windows that are about to go.
    const bool fromDialog = savetestwin && sender == savetestwin;
    // A refusal leaves everything as it was, tool windows included.
    if (!fromDialog && savetestwin && !savetestwin->CheckUnsaved(QStringLiteral("Delete all"))) return;
    Form1->CloseToolWindows();
    // The number of passes is fixed beforehand, so the loop ends even if a delete raises. Index 0
    // is taken each time because the remaining windows move down.
    for (int n = filelist->Count(); n > 0; --n) {
        try {
            Form1->DeleteWerte(Form1->GetWerte(0));
        } catch (...) {
            // One window that fails to go must not keep the others.
        }
    }
    // Clears whatever rows are left, so the list ends empty whichever of them the deletes have
    // already removed.
    filelist->Items->removeRows(0, filelist->Items->rowCount());
    Form1->SetActiveWin(nullptr);
}
