// Fuzz target of the formula evaluator: any text, parsed for a sheet and for a matrix
// and evaluated at a few cells. A result is a number or a raised ERunError, nothing else.
#include "core/werte.h"
#include "platform/errors.h"
#include "windows/tables/formula.h"
#include <cstddef>
#include <cstdint>

namespace {

void Try(TFormula& f, int32_t A, int32_t B)
{
    try {
        volatile long double v = f.Eval(A, B);
        (void)v;
    } catch (const ERunError&) {
    }
    volatile double d = f.CellValue(A, B);
    (void)d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The memo holds typed formulas; parsing is quadratic in the nesting depth.
    if (size > 4096) return 0;
    static TWerte* grid = [] {
        auto* w = new TWerte;
        w->SetSize(4, 4);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) w->SetValue(x, y, x == 3 ? 1e101 : x - y * 0.5);
        return w;
    }();
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)).toLower();
    TFormula sheet(text, TFormulaTarget::ForSheet(*grid, 4));
    TFormula matrix(text, TFormulaTarget::ForMatrix(*grid));
    for (int32_t k = 0; k < 4; ++k) {
        Try(sheet, k, 0);
        Try(matrix, k, 3 - k);
    }
    Try(sheet, -1, 0);
    Try(sheet, 100, 0);
    return 0;
}
