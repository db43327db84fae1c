#pragma once
// The window chooser: lists the other image windows of exactly the same physical size
// as a target and hands the picked ones to it. For an image window they join its
// active line cut ("Add Image"); for a 3D view the picked image becomes its texture.
#include <QPointer>
#include <QWidget>
#include <vector>

class QListWidget;
class QPushButton;
class Tbasewin;
class TForm2;

class Tchooser : public QWidget {
    Q_OBJECT
public:
    explicit Tchooser(QWidget* parent = nullptr);
    ~Tchooser() override;

    QListWidget* list = nullptr;   // row i holds the window WindowOf(i)
    QPushButton* chooseok = nullptr;
    QPushButton* choosecancel = nullptr;

    QPointer<Tbasewin> Target;     // the window the choice is for; not owned

    // Fills the list for target (an image window or a 3D view) and shows the chooser.
    void ShowFor(Tbasewin* target, bool multiSelect);
    // The window a row holds; none once that window is gone.
    TForm2* WindowOf(int row) const;

    void chooseokClick();
    void choosecancelClick();
    void FormCreate();

private:
    std::vector<QPointer<TForm2>> windows_;   // parallel to the rows of list
};

extern Tchooser* chooser;
