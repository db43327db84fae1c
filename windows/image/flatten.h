#pragma once
// The flatten dialog: removes a background line by line from an image, writing into a
// copy made by the image's "Flatten" command. Every change of a setting recomputes the
// copy from the unchanged source, so settings never pile up; closing keeps the copy as
// it was last computed.
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class TForm2;
class TWerte;

// Line-wise background removal of source into target (resized to the source when it
// differs); no rendering. method 0 "Offset", 1 "Linear"; direction 0 "X" (every column
// is a line along the rows), 1 "Y" (every row is a line).
void FlattenGrid(const TWerte& source, TWerte& target, int method, int direction);

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    QLabel* Label1 = nullptr;
    QComboBox* methode = nullptr;     // "Offset", "Linear"
    QLabel* Label2 = nullptr;
    QComboBox* direction = nullptr;   // "X", "Y"

    QPointer<TForm2> Source;   // the image read; not owned
    QPointer<TForm2> Target;   // the copy written; not owned

    // Recomputes the copy from the source, then renders it once.
    void methodeChange();
};

extern TForm3* Form3;
