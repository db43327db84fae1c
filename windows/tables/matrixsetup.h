#pragma once
// The matrix setup dialog: size, extents and units of a matrix window's value grid.
// One instance (matrixsetup), made at start-up and re-bound by every "Set Size";
// shown without blocking.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFloatSpinEdit;
class Tmatrixwin;

class Tmatrixsetup : public QWidget {
    Q_OBJECT
public:
    explicit Tmatrixsetup(QWidget* parent = nullptr);
    ~Tmatrixsetup() override;

    QGroupBox* GroupBox2 = nullptr;   // "X-Direction"
    QLabel* Label3 = nullptr;
    TFloatSpinEdit* xstart = nullptr;
    QLabel* Label4 = nullptr;
    TFloatSpinEdit* xabs = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* xunit = nullptr;
    QGroupBox* GroupBox3 = nullptr;   // "Y-Direction"
    QLabel* Label6 = nullptr;
    TFloatSpinEdit* ystart = nullptr;
    QLabel* Label7 = nullptr;
    TFloatSpinEdit* yabs = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* yunit = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* PixX = nullptr;         // value-grid width
    QLabel* Label2 = nullptr;
    QSpinBox* PixY = nullptr;         // value-grid height
    QLabel* Label9 = nullptr;
    QComboBox* zunit = nullptr;
    QPushButton* Button1 = nullptr;   // "OK"
    QPushButton* Button2 = nullptr;   // "Cancel"

    // The window being edited; not owned, cleared when that window is freed.
    QPointer<Tmatrixwin> Target;

    // The units the three lists offer, in their order.
    static const QStringList& Units();
    // Index of the entry equal to unit when runs of blanks count as one (exact case);
    // -1 for none.
    static int UnitIndex(const QString& unit);

    // "Set Size": binds the dialog to win, fills it from its value grid and shows it.
    void OpenFor(Tmatrixwin* win);
    // "OK": size, offsets, extents and units into the target's value grid (kept
    // values stay top-left, new ones are 0); the target's grid follows the new size.
    void Button1Click();
    // "Cancel".
    void Button2Click() { close(); }
};

extern Tmatrixsetup* matrixsetup;
