#pragma once
// The "Heuristic Import" dialog: one instance (Heuwin), made at start-up and re-bound
// by every heuristic import to its new image window and file. It shows the guessed
// layout, lets the user correct it and re-reads the file into that window on "Apply".
// Non-modal; the image window stays as it is when the dialog closes.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TForm2;

class THeuwin : public QWidget {
    Q_OBJECT
public:
    explicit THeuwin(QWidget* parent = nullptr);
    ~THeuwin() override;

    QLineEdit* filen = nullptr;       // read-only: the file name
    QLabel* Label1 = nullptr;
    QSpinBox* offset = nullptr;       // header bytes, 0 .. 1000000
    QLabel* Label2 = nullptr;
    QSpinBox* xsize = nullptr;        // 1 .. 512
    QLabel* Label3 = nullptr;
    QSpinBox* ysize = nullptr;        // 1 .. 512
    QCheckBox* offsetfix = nullptr;   // "Fix Offset": the guess keeps the offset
    QCheckBox* sizefix = nullptr;     // "Fix Size": the guess keeps the size
    QComboBox* format = nullptr;      // element types, index as THeuFormat
    QCheckBox* signed_ = nullptr;     // object name "signed" (a C++ keyword)
    QCheckBox* endian = nullptr;      // "Big Endian"
    QPushButton* Guessbtn = nullptr;
    QPushButton* applybtn = nullptr;

    int32_t FileBytes = 0;
    // The window being filled; not owned. Cleared by itself when that window is freed,
    // so "Apply" after its deletion does nothing.
    QPointer<TForm2> TargetImage;
    QString FileName;

    // Guesses the layout from FileBytes and writes it into the fields. A fixed offset
    // beyond the end of the file raises EInvalidOp, changing no field.
    void GuessbtnClick();
    void applybtnClick() { Apply(); }
    void offsetfixChange();
    void sizefixChange();

    // Rebuilds TargetImage's values from the file with the current settings and
    // finishes the window. Returns 0, or the error code of a failed open.
    int32_t Apply();
};

extern THeuwin* Heuwin;
