#pragma once
// The cut dialog: shows and edits, in physical units, the rectangle that "Cut Picture"
// cuts out of an image. Dragging the rectangle fills the boxes (UpdateCutWindow);
// "Do it" moves the rectangle to the typed numbers. Closing finishes the cut: the
// result stays an ordinary image window and the rectangle goes.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TFloatSpinEdit;
class TForm2;
class TLineCut;

class Tcutpictwin : public QWidget {
    Q_OBJECT
public:
    explicit Tcutpictwin(QWidget* parent = nullptr);
    ~Tcutpictwin() override;

    QLabel* Label1 = nullptr;   // "X"
    TFloatSpinEdit* xstart = nullptr;
    QLabel* xunit1 = nullptr;
    QLabel* Label3 = nullptr;   // "Width"
    TFloatSpinEdit* xwidth = nullptr;
    QLabel* xunit2 = nullptr;
    QLabel* Label2 = nullptr;   // "Y"
    TFloatSpinEdit* ystart = nullptr;
    QLabel* yunit1 = nullptr;
    QLabel* Label4 = nullptr;   // "Height"
    TFloatSpinEdit* yheight = nullptr;
    QLabel* yunit2 = nullptr;
    QPushButton* Doit = nullptr;

    QPointer<TForm2> Source;      // the image cut from; not owned
    QPointer<TForm2> CutWindow;   // the source's cut result window; not owned
    TLineCut* Cut = nullptr;      // the rectangle; owned by Form1->LineCuts

    // The "Cut Picture" command of an image window: shows an existing cut result, or
    // makes one with a new cut rectangle; then the dialog's units and caption.
    void CutPicture(TForm2* source);
    // Under the image, as the processing dialogs are placed.
    void PlaceUnder(const TForm2* image);
    // The boxes from a rectangle already in physical units (no handler runs).
    void ShowRect(double x, double width, double y, double height);

    void DoitClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Cut, when it is still one of Form1's cuts (a deleted image may have taken it).
    TLineCut* LiveCut() const;
};

extern Tcutpictwin* cutpictwin;
