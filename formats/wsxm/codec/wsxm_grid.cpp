// A value grid as the WSxM image record: the writer's side of the grid, kept with the
// format so that the data model knows nothing of it.
#include "core/bar.h"
#include "core/flimwerte.h"
#include "formats/wsxm/codec/wsxm_image.h"
#include "formats/wsxm/codec/wsxm_records.h"

void TWerte::FillStp(tstpdouble& rec) const
{
    rec.Columns = Width;
    rec.Rows = Height;
    rec.Minimum = Min;
    rec.Maximum = Max;
    rec.ZAmplitude = Max - Min;
    rec.XAmplitude = XSize;
    rec.YAmplitude = YSize;
    rec.XOffset = XOffset;
    rec.YOffset = YOffset;
    rec.XUnit = XUnit;
    rec.YUnit = YUnit;
    rec.ZUnit = ZUnit;
    rec.Flim = Kind == 1 ? 1 : 0;
    CopyCurve(Palette, rec.Palette);
    rec.BarColor = ScaleBar->Font.Color;
    rec.BarPosX = ScaleBar->PosX;
    rec.BarPosY = ScaleBar->PosY;
    // A grid without extent has no meaningful bar fraction; 0 means "no bar size".
    rec.BarSize = XSize != 0 ? ScaleBar->Length / XSize : 0.0;
    FillMatrix(rec.Data, Data);
    // A FLIM grid's second channel goes with it.
    if (const auto* flim = dynamic_cast<const TFlimWerte*>(this)) {
        rec.FlimMin = flim->Min2;
        rec.FlimMax = flim->Max2;
        FillMatrix(rec.Data2, flim->Data2);
    }
}

void TWerte::SaveWSxM(const QString& fileName)
{
    tstpdouble rec;
    FillStp(rec);
    SaveWsxmImage(fileName, rec);
}
