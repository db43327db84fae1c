#pragma once
// The progress form as readers and window functions see it: bar1 counts the files or
// windows of a multi-file operation, bar the progress of one reader. The shell's
// progress form sets probar while it exists.
#include <QWidget>

class QProgressBar;

class TProgressForm : public QWidget {
public:
    using QWidget::QWidget;

    QProgressBar* bar1 = nullptr;   // file bar, 19 high
    QProgressBar* bar = nullptr;    // loading bar, 21 high

    // One step of 1, never beyond the bar's maximum.
    static void StepIt(QProgressBar* progress);
};

extern TProgressForm* probar;
