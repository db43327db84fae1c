#include "windows/image/flatten.h"
#include "windows/base/shell.h"
#include "core/werte.h"
#include "windows/image/imagewin.h"
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <vector>

TForm3* Form3 = nullptr;

namespace {

enum { kOffset = 0, kLinear = 1 };
enum { kLinesAreColumns = 0, kLinesAreRows = 1 };

// Sum of (k - xm)^2 over the positions 0 .. n-1 of a line.
double SpreadOfPositions(int32_t n, double xm)
{
    double sxx = 0;
    for (int32_t k = 0; k < n; ++k) sxx += (k - xm) * (k - xm);
    return sxx;
}

// The fitted line's slope after the rule for a flat fit: 0 becomes 1. A line of one
// position has no slope at all (0 / 0); it is treated as flat, so its value becomes 0.
double UsableSlope(double slope) { return slope == 0 || slope != slope ? 1.0 : slope; }

// Rows as lines: each row is contiguous, one line at a time.
void FlattenRows(const double* in, double* out, int32_t w, int32_t h, int method)
{
    const double n = w;
    const double xm = (double(w) * (w - 1) / 2) / n;
    const double sxx = SpreadOfPositions(w, xm);
    for (int32_t r = 0; r < h; ++r) {
        const double* v = in + size_t(r) * size_t(w);
        double* o = out + size_t(r) * size_t(w);
        double sum = 0;
        for (int32_t k = 0; k < w; ++k) sum += v[k];
        const double ym = sum / n;
        if (method == kOffset) {
            for (int32_t k = 0; k < w; ++k) o[k] = v[k] - ym;
            continue;
        }
        double sxy = 0;
        for (int32_t k = 0; k < w; ++k) sxy += (v[k] - ym) * (k - xm);
        const double raw = sxy / sxx;
        const double intercept = ym - (raw == raw ? raw : 0.0) * xm;
        const double slope = UsableSlope(raw);
        for (int32_t k = 0; k < w; ++k) o[k] = (v[k] - intercept) / slope - k;
    }
}

// Columns as lines: the sums of all columns are gathered row by row, so the grid is
// read in memory order; every column keeps its own accumulators.
void FlattenColumns(const double* in, double* out, int32_t w, int32_t h, int method)
{
    const double n = h;
    const double xm = (double(h) * (h - 1) / 2) / n;
    const double sxx = SpreadOfPositions(h, xm);
    std::vector<double> ym(size_t(w), 0.0);
    for (int32_t r = 0; r < h; ++r) {
        const double* v = in + size_t(r) * size_t(w);
        for (int32_t c = 0; c < w; ++c) ym[size_t(c)] += v[c];
    }
    for (double& m : ym) m /= n;
    if (method == kOffset) {
        for (int32_t r = 0; r < h; ++r) {
            const double* v = in + size_t(r) * size_t(w);
            double* o = out + size_t(r) * size_t(w);
            for (int32_t c = 0; c < w; ++c) o[c] = v[c] - ym[size_t(c)];
        }
        return;
    }
    std::vector<double> sxy(size_t(w), 0.0);
    for (int32_t r = 0; r < h; ++r) {
        const double* v = in + size_t(r) * size_t(w);
        const double dk = r - xm;
        for (int32_t c = 0; c < w; ++c) sxy[size_t(c)] += (v[c] - ym[size_t(c)]) * dk;
    }
    // sxy becomes the slope, ym the intercept.
    std::vector<double>& slope = sxy;
    std::vector<double>& intercept = ym;
    for (int32_t c = 0; c < w; ++c) {
        const double raw = sxy[size_t(c)] / sxx;
        intercept[size_t(c)] = ym[size_t(c)] - (raw == raw ? raw : 0.0) * xm;
        slope[size_t(c)] = UsableSlope(raw);
    }
    for (int32_t r = 0; r < h; ++r) {
        const double* v = in + size_t(r) * size_t(w);
        double* o = out + size_t(r) * size_t(w);
        for (int32_t c = 0; c < w; ++c) o[c] = (v[c] - intercept[size_t(c)]) / slope[size_t(c)] - r;
    }
}

} // namespace

void FlattenGrid(const TWerte& source, TWerte& target, int method, int direction)
{
    if (&source == &target) return;   // the source must stay as it is
    const int32_t w = source.Width, h = source.Height;
    if (target.Width != w || target.Height != h) target.SetSize(w, h);
    if (w <= 0 || h <= 0) return;
    if (direction == kLinesAreRows) FlattenRows(source.Data.data(), target.Data.data(), w, h, method);
    else FlattenColumns(source.Data.data(), target.Data.data(), w, h, method);
}

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("flatten"));
    if (!Form3) Form3 = this;

    Label1 = new QLabel(QStringLiteral("Method:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 70, 20);
    methode = new QComboBox(this);
    methode->setObjectName(QStringLiteral("methode"));
    methode->setGeometry(80, 8, 110, 26);
    methode->addItems({QStringLiteral("Offset"), QStringLiteral("Linear")});
    methode->setCurrentIndex(0);

    Label2 = new QLabel(QStringLiteral("Direction:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 46, 70, 20);
    direction = new QComboBox(this);
    direction->setObjectName(QStringLiteral("direction"));
    direction->setGeometry(80, 42, 110, 26);
    direction->addItems({QStringLiteral("X"), QStringLiteral("Y")});
    direction->setCurrentIndex(0);

    connect(methode, &QComboBox::currentIndexChanged, this, [this] { methodeChange(); });
    connect(direction, &QComboBox::currentIndexChanged, this, [this] { methodeChange(); });
    setFixedSize(200, 78);
    if (Form1) Form1->AddToolWindow(this);
}

TForm3::~TForm3()
{
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::methodeChange()
{
    if (!Source || !Target || Source == Target || !Source->Werte || !Target->Werte) return;
    TWerte& out = *Target->Werte;
    // Written while locked; the Redraw below is the one rendering.
    out.BeginUpdate();
    FlattenGrid(*Source->Werte, out, methode->currentIndex(), direction->currentIndex());
    out.RecalcRange();
    out.UpdateLock = false;
    Target->IconValid = false;
    Target->Redraw();
}
