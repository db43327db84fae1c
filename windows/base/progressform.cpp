/*
 * Moves a bar one step, never past its maximum; null is ignored.
 */
#include "windows/base/progressform.h"
#include <QProgressBar>
#include <algorithm>

TProgressForm* probar = nullptr;

void TProgressForm::StepIt(QProgressBar* progress)
{
    if (progress) progress->setValue(std::min(progress->value() + 1, progress->maximum()));
}
