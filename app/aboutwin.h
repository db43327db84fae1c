#pragma once
// The about box: product name and version, shown without blocking.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutwin : public QDialog {
    Q_OBJECT
public:
    // The first one made becomes Aboutwin; freeing it clears the global.
    explicit TAboutwin(QWidget* parent = nullptr);
    ~TAboutwin() override;

    QFrame* Panel1 = nullptr;       // lowered panel with logo and texts
    QLabel* Image1 = nullptr;       // program logo
    QLabel* Version = nullptr;      // set to the version text on each opening
    QLabel* Label1 = nullptr;
    QPushButton* okbutton = nullptr;

public slots:
    void okbuttonClick();
    void Label1Click() {}
};

extern TAboutwin* Aboutwin;
