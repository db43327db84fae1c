#include "windows/palette/colorwin.h"
#include "formats/wsxm/wsxm_palette_decode.h"
#include <QFile>

Tcolorwin* colorwin = nullptr;

Tcolorwin::Tcolorwin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("colorwin"));
    setWindowTitle(QStringLiteral("colorwin"));
    if (!colorwin) colorwin = this;
}

Tcolorwin::~Tcolorwin()
{
    if (colorwin == this) colorwin = nullptr;
}

void Tcolorwin::loadlut(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return;
    // An image file may be large: read it mapped where the system allows.
    const qint64 size = f.size();
    if (const uchar* mapped = size > 0 ? f.map(0, size) : nullptr) {
        DecodeWSxMPalette(QByteArrayView(mapped, size), WorkCurve);
        f.unmap(const_cast<uchar*>(mapped));
    } else {
        const QByteArray bytes = f.readAll();
        DecodeWSxMPalette(bytes, WorkCurve);
    }
    CopyCurve(WorkCurve, BaseCurve);
}

void Tcolorwin::loadlut(const std::vector<TWsxmPalettePoint>& filePoints)
{
    ApplyWsxmPalette(filePoints, WorkCurve);
    CopyCurve(WorkCurve, BaseCurve);
}
