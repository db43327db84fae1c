#pragma once
// A measuring line, profile line or cut rectangle laid over the data of one or more
// image windows of the same grid size. Points are data pixels, so one cut is drawn
// on every window that shows it, whatever that window's size. Form1 owns every cut
// (LineCuts); the windows only refer to them.
#include "platform/canvas.h"
#include <cstdint>
#include <vector>

class TLineCut;

// What a cut needs from a window that shows it. The image window implements it;
// tests use small fakes.
class TLineCutView {
public:
    virtual ~TLineCutView() = default;
    virtual void UpdateLineGraph(TLineCut& cut) = 0;   // refill the profile window
    virtual void UpdateCutWindow(TLineCut& cut) = 0;   // refill the cut-out window
    virtual void ClearLineGraph() = 0;                 // the profile cut goes away
    virtual void ClearCutWindow() = 0;                 // the cut rectangle goes away
    virtual void RepaintImage() = 0;                   // repaint the picture control
};

class TLineCut {
public:
    int32_t Handle = 0;   // grabbed part: 0 none, 1 start, 2 end, 3 whole cut
    int32_t StartX = 0, StartY = 0, EndX = 0, EndY = 0, CenterX = 0, CenterY = 0;
    int32_t DataWidth = 0, DataHeight = 0;
    std::vector<TLineCutView*> Windows;   // not owned
    bool Placing = true;      // until the first drag has placed the start
    bool ProfileMode = false;
    bool RectMode = false;
    double Marker1 = 0, Marker2 = 0;      // fractions of the grid's width; 0 = none

    TLineCut(int32_t dataWidth, int32_t dataHeight);
    // Detaches from every window: clears their profile or cut-out link and repaints.
    ~TLineCut();
    TLineCut(const TLineCut&) = delete;
    TLineCut& operator=(const TLineCut&) = delete;

    void AddWindow(TLineCutView* window);
    int WindowCount() const { return int(Windows.size()); }
    int IndexOfWindow(const TLineCutView* window) const;   // -1 when absent
    // ERangeError when the window is not in the list.
    void RemoveWindow(TLineCutView* window);

    // Hit tests in data pixels (tolerance 4). GrabAt selects the handle.
    bool GrabAt(int32_t x, int32_t y);
    bool IsOver(int32_t x, int32_t y) const;
    void DragTo(int32_t x, int32_t y);
    void Release() { Handle = 0; }

    // Setters of single points: recentre and repaint, views are not updated.
    void SetStartX(int32_t v);
    void SetStartY(int32_t v);
    void SetStart(TPoint p);
    void SetEndX(int32_t v);
    void SetEndY(int32_t v);
    void SetEnd(TPoint p);

    void Changed();       // recentre, update the attached views, repaint
    void UpdateViews();
    void Repaint();
    // Draws the cut scaled to rect, measured from the canvas origin.
    void Draw(const TRect& rect, TCanvas& canvas) const;

private:
    int hitPart(int32_t x, int32_t y) const;   // 1..3 as Handle, 0 none
    void centreFromEnds();
};
