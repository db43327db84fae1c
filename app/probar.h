#pragma once
// The progress form: a small borderless window with two bars. bar1 counts the files
// or windows of a multi-file operation (hidden until such an operation shows it),
// bar the progress of one reader (ProgressStart, ProgressStep, FinishWindow).
#include <QWidget>

class QProgressBar;

class Tprobar : public QWidget {
    Q_OBJECT
public:
    explicit Tprobar(QWidget* parent = nullptr);
    ~Tprobar() override;

    QProgressBar* bar1 = nullptr;   // file bar, 19 high
    QProgressBar* bar = nullptr;    // loading bar, 21 high

    // One step of 1, never beyond the bar's maximum.
    static void StepIt(QProgressBar* progress);

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tprobar* probar;
