#pragma once
// The value blocks the spectra-to-image dialog writes into its target grid: plain
// loops over the spectra's point arrays, straight into the grid's row-major values,
// so that a grid of a hundred spectra by thousands of points is made in one pass.
#include "windows/linegraph/lineseries.h"
#include <cstdint>
#include <memory>
#include <vector>

using TSpectrumList = std::vector<std::unique_ptr<TLineSeries>>;

// Top view: row r (width values) holds the y values of spectrum r in point order;
// points a spectrum lacks, and rows without a spectrum, are 0.
void FillSpectraTopView(const TSpectrumList& spectra, int32_t width, int32_t height, double* out);

// Mapping: pixel k = c + r * width holds the sum of y over the points of spectrum k
// with from <= x <= to (both included), 0 when there is no spectrum k.
void FillSpectraMapping(const TSpectrumList& spectra, int32_t width, int32_t height, double from, double to,
                        double* out);

// The width by height proposal for n spectra: the divisor pair closest to a square,
// the smaller one first (12 gives 3 by 4, a prime gives 1 by n).
void ProposeMappingSize(int32_t n, int32_t& width, int32_t& height);
