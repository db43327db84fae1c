#pragma once
// The progress form: a small borderless window with two bars. bar1 counts the files
// or windows of a multi-file operation (hidden until such an operation shows it),
// bar the progress of one reader (ProgressStart, ProgressStep, FinishWindow).
#include "windows/base/progressform.h"

class Tprobar : public TProgressForm {
    Q_OBJECT
public:
    explicit Tprobar(QWidget* parent = nullptr);
    ~Tprobar() override;

protected:
    void showEvent(QShowEvent* event) override;
};
