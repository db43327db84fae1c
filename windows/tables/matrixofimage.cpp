/*
 * Copies an image's values into a new matrix window; the cell texts are written last because they
 * are formatted from the cloned value grid.
 */
#include "windows/tables/matrixofimage.h"
#include "windows/base/shell.h"
#include "core/screenname.h"
#include "core/werte.h"
#include "windows/image/imagewin.h"
#include "windows/tables/matrixwin.h"

void ShowAsMatrix(TForm2& image)
{
    auto* matrix = new Tmatrixwin(image.Werte->Width, image.Werte->Height,
                                  image.ScreenName->Derive(QStringLiteral("Data")));
    Form1->AddWerte(matrix);
    matrix->SetWerte(image.Werte->Clone());
    matrix->ShowWindow();
    matrix->FillGridFromData();
}
