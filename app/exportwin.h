#pragma once
// The export dialog: an image window's grid as a picture of a chosen size (with an
// optional colour bar and, for FLIM data, an intensity bar), as a drawing, or as data.
// The preview is what the picture formats write.
#include "platform/canvas.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Tbasewin;
class TBitmap;
class TPictureControl;
class TWerte;

class Texportwin : public QWidget {
    Q_OBJECT
public:
    explicit Texportwin(QWidget* parent = nullptr);
    ~Texportwin() override;

    QFrame* Panel1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* format = nullptr;
    QPushButton* Button1 = nullptr;   // "Save"
    QPushButton* Button2 = nullptr;   // "Cancel"
    QGroupBox* imageoptions = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* iwidth = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* iHeight = nullptr;
    QCheckBox* scalebar = nullptr;
    QCheckBox* showcolorbar = nullptr;
    TPictureControl* Image = nullptr;

    TWerte* Werte = nullptr;          // the exported grid; not owned
    int32_t BarFontSize = 0;          // the scale bar's, as it was at ShowExport
    int32_t BarThickness = 0;

    // owner: the window holding grid; once it is gone or holds another grid, the
    // dialog no longer touches grid.
    void ShowExport(TWerte* grid, Tbasewin* owner = nullptr);
    void UpdatePreview();
    // Renders the export onto any canvas; resizes the preview bitmap to the full width.
    void RenderExport(TCanvas& canvas);
    TBitmap* Preview() const { return preview_.get(); }

    void iwidthChange();
    void iHeightChange();
    void scalebarChange();
    void formatChange();
    void Button1Click();
    void Button2Click();
    void FormCreate() {}
    void FormClose();

    // Writers by format item; EInOutError when a file cannot be written.
    void SaveInFormat(int index, const QString& fileName);
    void SaveTxt(const QString& fileName);
    void SaveOdg(const QString& fileName);
    void savestp(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Werte while it is still its owner's grid, else nullptr.
    TWerte* Grid() const;
    void RepaintOwner();
    // A colour or grey bar with its max and min texts right of x = w; returns its width.
    int32_t DrawBar(TCanvas& canvas, int32_t w, int32_t h, double max, double min, bool grey, int32_t left);

    std::unique_ptr<TBitmap> preview_;
    QPointer<Tbasewin> owner_;
    bool ownerGiven_ = false;
    bool restorePending_ = false;     // the bar holds scaled values until FormClose
};

extern Texportwin* Exportwin;
