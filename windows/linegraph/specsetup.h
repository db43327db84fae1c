#pragma once
// The setup dialog of a line-graph window: chart title, frame and background, which
// spectrum is shown and its style, the two axes (range, grid, title and font). Every
// change goes to the target's chart or to one of its stored spectra at once and the
// target is redrawn. One instance lives for the whole run; it holds its target, owns
// nothing.
#include "platform/canvas.h"
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorButton;
class TFloatSpinEdit;
class TLineSeries;
class Tspecwin;

class Tspecsetwin : public QWidget {
    Q_OBJECT
public:
    explicit Tspecsetwin(QWidget* parent = nullptr);
    ~Tspecsetwin() override;

    QTabWidget* pages = nullptr;
    QWidget* general = nullptr;        // "General"
    QCheckBox* Titel = nullptr;
    QPushButton* Titelfont = nullptr;
    QLineEdit* Titeltext = nullptr;
    TColorButton* Framecolor = nullptr;
    QSpinBox* framewidth = nullptr;
    TColorButton* bgcolor = nullptr;
    QCheckBox* showall = nullptr;
    QWidget* TabSheet1 = nullptr;      // "Line"
    QSpinBox* specnumber = nullptr;
    QLabel* maxnumber = nullptr;
    QComboBox* style = nullptr;        // "Line", "Points", "Line + Points"
    TColorButton* linecolor = nullptr;
    TColorButton* Pointcolor = nullptr;
    TColorButton* Pointfillcolor = nullptr;
    QSpinBox* linewidth = nullptr;
    QWidget* xaxis = nullptr;          // "X-Axis"
    QCheckBox* autoxscale = nullptr;
    TFloatSpinEdit* xmin = nullptr;
    TFloatSpinEdit* xmax = nullptr;
    QCheckBox* xgrid = nullptr;
    QLineEdit* xname = nullptr;
    QPushButton* AxisFont = nullptr;
    QWidget* yaxis = nullptr;          // "Y-Axis"
    QCheckBox* autoyscale = nullptr;
    TFloatSpinEdit* ymin = nullptr;
    TFloatSpinEdit* ymax = nullptr;
    QCheckBox* ygrid = nullptr;
    QLineEdit* yname = nullptr;
    QPushButton* AxisFont1 = nullptr;

    QPointer<Tspecwin> Target;         // not owned
    bool Updating = false;             // filling own controls: change handlers ignore it

    // What a double click on the plot (or the main window's setup tool) does: the
    // target, its values, the place below the window, the caption and the page nearest
    // to the pointer (the y axis page near the left edge, the x axis page near the
    // bottom, else the general page); then shows the dialog.
    void OpenFor(Tspecwin* target);

    // Fills every control from the target, without running their handlers.
    void getallvalues();

    void TitelChange();
    void TiteltextChange();
    void TitelfontClick();
    void FramecolorColorChanged();
    void framewidthChange();
    void bgcolorColorChanged();
    void showallChange();
    void specnumberChange();
    void styleChange();
    void linecolorColorChanged();
    void PointcolorColorChanged();
    void PointfillcolorColorChanged();
    void linewidthChange();
    void autoxscaleChange();
    void autoyscaleChange();
    void xminChange();
    void xmaxChange();
    void yminChange();
    void ymaxChange();
    void xnameChange();
    void ynameChange();
    void xgridChange();
    void ygridChange();
    void AxisFontClick();

private:
    void CreateControls();
    // Stored spectrum specnumber - 1 of the target; none outside the list.
    TLineSeries* Selected() const;
    // The target, or none when it is gone or the dialog is filling itself.
    Tspecwin* Active() const;
    void RedrawTarget();
};

extern Tspecsetwin* specsetwin;
