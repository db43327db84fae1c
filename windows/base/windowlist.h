#pragma once
// The window list as the registry and the data windows see it: one entry per registered
// window, in the list's order. The window list form fills WindowList while it exists.
class QStandardItem;
class Tbasewin;

class TWindowList {
public:
    virtual ~TWindowList() = default;
    // A new entry at the end, with a fresh thumbnail slot, rendered at once.
    virtual void AddWindow(Tbasewin* win) = 0;
    virtual int Count() const = 0;
    virtual Tbasewin* WindowAt(int row) const = 0;   // none outside the rows
    // Sorts again by the list's current sort column.
    virtual void Resort() = 0;
    virtual void RefreshWindowItem(const Tbasewin* win) = 0;
    virtual void RefreshList() = 0;
    virtual void RemoveWindow(const Tbasewin* win) = 0;
    // The entry of the registered window with that index; nullptr outside the list.
    virtual QStandardItem* ItemAt(int row) const = 0;
};

extern TWindowList* WindowList;
