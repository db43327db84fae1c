#pragma once
// The palette editor: the one tool window that edits the palette and display range of
// an image or 3D view. BaseCurve is the curve as the user edits it, WorkCurve the same
// after brightness and contrast: what is drawn, saved and applied. The WSxM image
// reader also reads a stored palette through loadlut and takes WorkCurve.
// (Controls and editing come with the editor window itself.)
#include "core/palettecurve.h"
#include "formats/wsxm/wsxm_palette_decode.h"
#include <QString>
#include <QWidget>
#include <vector>

class Tcolorwin : public QWidget {
    Q_OBJECT
public:
    explicit Tcolorwin(QWidget* parent = nullptr);
    ~Tcolorwin() override;

    Tccurve BaseCurve;
    Tccurve WorkCurve;

    // Reads the palette blocks of a palette file or a WSxM image file into WorkCurve,
    // then BaseCurve := WorkCurve. A file that cannot be opened changes nothing; a
    // control-point line without integers throws EConvertError (ERangeError for an
    // index beyond 65534), keeping the points read so far in WorkCurve and BaseCurve
    // as it was. Redraws and applies nothing.
    void loadlut(const QString& fileName);
    // The same for a WSxM image whose palette lines the image reader has already read
    // in its one pass over the file (so a large image is not scanned twice).
    void loadlut(const std::vector<TWsxmPalettePoint>& filePoints);
};

extern Tcolorwin* colorwin;
