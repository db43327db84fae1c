#pragma once
// The unsaved-data check before windows are thrown away in bulk ("Quit" and the window
// list's "Delete all"). The dialog is shown without blocking: CheckUnsaved returns at
// once and the dialog's buttons finish or abandon the interrupted action.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

class Tsavetestwin : public QDialog {
    Q_OBJECT
public:
    // The first one made becomes savetestwin; freeing it clears the global.
    explicit Tsavetestwin(QWidget* parent = nullptr);
    ~Tsavetestwin() override;

    QLabel* Label1 = nullptr;
    QListWidget* Liste = nullptr;       // one item per unsaved window; data = the window
    QPushButton* quitbutton = nullptr;  // caption = the mode of the last check
    QPushButton* savebutton = nullptr;
    QPushButton* backButton = nullptr;
    QString Mode;                       // "Quit" or "Delete all"

    // True when no registered window is marked modified; otherwise lists the modified
    // windows, shows the dialog and returns false.
    bool CheckUnsaved(const QString& mode);

public slots:
    void backButtonClick();
    void quitbuttonClick();
    void savebuttonClick();

protected:
    // The list points at windows only while the dialog is shown.
    void hideEvent(QHideEvent* event) override;
};

extern Tsavetestwin* savetestwin;
