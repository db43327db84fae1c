#pragma once
// The window list as the data windows see it: they refresh their entries and leave it
// when they close. The window list form fills WindowList while it exists.
class QStandardItem;
class Tbasewin;

class TWindowList {
public:
    virtual ~TWindowList() = default;
    virtual void RefreshWindowItem(const Tbasewin* win) = 0;
    virtual void RefreshList() = 0;
    virtual void RemoveWindow(const Tbasewin* win) = 0;
    // The entry of the registered window with that index; nullptr outside the list.
    virtual QStandardItem* ItemAt(int row) const = 0;
};

extern TWindowList* WindowList;
