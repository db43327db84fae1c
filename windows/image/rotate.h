#pragma once
// The rotate and mirror dialog. While it is open the rotation is only the display
// angle of the copy (the mirrors are applied to its values); "OK" resamples the copy
// into a grid as large as the turned picture, "Cancel" deletes the copy.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class TFloatSpinEdit;
class TForm2;
class TWerte;

// target := source mirrored (same size as the source); no rendering.
void MirrorGrid(const TWerte& source, TWerte& target, bool mirrorX, bool mirrorY);
// target := source mirrored, then turned by angle degrees (the display rotation),
// nearest neighbour on the turned bounding box, 0 outside the source. Sets the
// target's size; no rendering.
void RotateGrid(const TWerte& source, TWerte& target, double angle, bool mirrorX, bool mirrorY);

class Trotatewin : public QWidget {
    Q_OBJECT
public:
    explicit Trotatewin(QWidget* parent = nullptr);
    ~Trotatewin() override;

    QLabel* Label1 = nullptr;
    TFloatSpinEdit* rotangle = nullptr;   // degrees, -360 .. 360
    QLabel* Label2 = nullptr;
    QPushButton* linev = nullptr;         // the active line becomes vertical
    QPushButton* lineh = nullptr;         // ... horizontal
    QCheckBox* mirrorx = nullptr;
    QCheckBox* mirrory = nullptr;
    QPushButton* doit = nullptr;
    QPushButton* cancel = nullptr;

    bool MirrorChanged = false;   // the copy's values must be mirrored again
    QPointer<TForm2> Source;      // not owned
    QPointer<TForm2> Target;      // the copy; not owned

    // Display angle of the copy, the mirrored values when a box changed, one render.
    void rotangleChange();
    void mirrorxChange();
    void linehClick();
    void linevClick();
    void FormActivate();
    // Resamples the copy at the chosen angle and mirrors, then closes.
    void doitClick();
    // Deletes the copy, the source becomes the active window, then closes.
    void cancelClick();

    // Both mirror boxes off without running the preview (the last target may be gone).
    void ClearMirrors();

protected:
    bool event(QEvent* e) override;

private:
    // Angle of the source's active line in degrees; false without one.
    bool LineAngle(double& degrees) const;
    void SetAngle(double degrees);
};

extern Trotatewin* rotatewin;
