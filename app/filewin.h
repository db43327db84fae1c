#pragma once
// The window list: one entry per registered data window with its thumbnail, caption,
// file type, processing history and file name. Its item model is the window registry
// (TForm1::AddWerte and friends): item data = the window, index = the row in the
// list's current order, which is sorted by caption text.
#include "windows/base/windowlist.h"
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

class QAction;
class QListView;
class QMenu;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class Tbasewin;
class TBitmap;

// 32 x 32 thumbnails, one slot per window ever registered (slots are never released).
class TImageList {
public:
    int Add(const TBitmap& bmp);             // returns the new slot
    void Replace(int index, const TBitmap& bmp);
    // Frees the slot's picture; the slot stays, so later slots keep their numbers.
    void Release(int index);
    int Count() const { return int(images_.size()); }
    QPixmap Get(int index) const;            // empty outside the slots
private:
    std::vector<QPixmap> images_;
};

enum class TViewStyle { Icon, SmallIcon, List, Report };

// The list view: one model shown either as icons/list (QListView) or as a report
// with the four columns (QTreeView).
class TFileList : public QWidget {
    Q_OBJECT
public:
    explicit TFileList(QWidget* parent = nullptr);

    QStandardItemModel* Items = nullptr;
    QListView* IconView = nullptr;
    QTreeView* ReportView = nullptr;

    TViewStyle ViewStyle() const { return style_; }
    void SetViewStyle(TViewStyle style);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Sorts by the column's text (stable, without case).
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }

    int Count() const;
    Tbasewin* WindowAt(int row) const;       // none outside the rows
    int RowOf(const Tbasewin* win) const;    // -1 when not listed
    QStandardItem* ItemAt(int row) const;
    // The selected entry's window, none without a selection.
    Tbasewin* Selected() const;
    void Select(int row);

signals:
    void DoubleClicked();
    void RightButtonDown(const QPoint& globalPos);

private:
    QStackedWidget* stack_ = nullptr;
    TViewStyle style_ = TViewStyle::Report;
    int sortColumn_ = 0;
};

class TFilewin : public QWidget, public TWindowList {
    Q_OBJECT
public:
    explicit TFilewin(QWidget* parent = nullptr);
    ~TFilewin() override;

    TFileList* filelist = nullptr;
    TImageList iconlist;
    QMenu* Itemmenu = nullptr;
    QAction* ItemShow = nullptr;
    QAction* ItemHide = nullptr;
    QAction* listRebuild = nullptr;
    QMenu* mode = nullptr;
    QAction* ShowIcon = nullptr;
    QAction* ShowsIcon = nullptr;
    QAction* showlist = nullptr;
    QAction* Showreport = nullptr;
    QAction* ItemDouble = nullptr;
    QAction* ItemDelete = nullptr;
    QAction* ItemDeleteall = nullptr;

    // Renders one entry: brackets for a hidden window, thumbnail, caption and the
    // three sub-items; widens columns that are too narrow for their text.
    void RefreshItem(QStandardItem* item);
    void RefreshWindowItem(const Tbasewin* win) override;
    void RefreshList() override;
    // Takes the window's entry out without freeing anything; unknown windows are ignored.
    void RemoveWindow(const Tbasewin* win) override;
    QStandardItem* ItemAt(int row) const override;
    void AddWindow(Tbasewin* win) override;
    int Count() const override;
    Tbasewin* WindowAt(int row) const override;
    void Resort() override;

    void FormCreate();
    void filelistColumnClick(int column);
    void filelistDblClick();
    void ListBox2MouseDown(const QPoint& globalPos);
    void ItemHideClick();
    void listRebuildClick();
    void ShowIconClick();
    void ShowsIconClick();
    void showlistClick();
    void ShowreportClick();
    void ItemDoubleClick();
    void ItemDeleteClick();
    // sender: the unsaved-data dialog when it finishes its own "Delete all".
    void ItemDeleteallClick(QObject* sender = nullptr);
    void filelistChange() {}
    void filelistResize() {}

private:
    void SetStyle(TViewStyle style);
    void WidenColumn(int column, const QString& text);
    bool batchRefresh_ = false;   // RefreshList sorts once at the end
};

extern TFilewin* Filewin;
