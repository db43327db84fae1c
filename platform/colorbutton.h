#pragma once
// A button that shows a colour and lets the user choose another through Ui's colour
// dialog. OnColorChanged runs after an accepted choice and after SetButtonColor with a
// new colour; a cancelled dialog changes nothing.
#include "platform/colors.h"
#include <QPushButton>
#include <functional>

class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);

    TColor ButtonColor() const { return color_; }
    void SetButtonColor(TColor color);
    // Opens the colour dialog, starting from the current colour.
    void Choose();

    std::function<void()> OnColorChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBlack;
};
