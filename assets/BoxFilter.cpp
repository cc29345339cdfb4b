/*
 * Shrinks packed RGB pixels by area averaging. Footprints splits each axis into spans: destination
 * index i covers the source interval from i times the ratio to (i + 1) times the ratio, and each
 * source pixel it touches is weighted by how much of that pixel lies inside. BoxFilterRgb builds
 * the column and row spans once. Each source pixel is then weighted by the product of its row and
 * column weights, and the weighted sum is divided by the total weight.
 */
#include "assets/BoxFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

namespace {

// The source pixels one destination pixel covers along one axis.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// Example: srcSize 5 and dstSize 2 give a ratio of 2.5. Index 0 covers 0 to 2.5, with first 0 and
// weights 1, 1, 0.5. Index 1 covers 2.5 to 5, with first 2 and weights 0.5, 1, 1.
std::vector<Span> Footprints(int srcSize, int dstSize) {
    const double ratio = static_cast<double>(srcSize) / dstSize;
    std::vector<Span> spans(dstSize);
    for (int i = 0; i < dstSize; ++i) {
        const double start = i * ratio;
        // Clamping end to srcSize, together with the k < srcSize test, stops rounding in the ratio
        // from adding a weight past the last source pixel.
        const double end = std::min((i + 1) * ratio, static_cast<double>(srcSize));
        Span& span = spans[i];
        span.first = static_cast<int>(std::floor(start));
        for (int k = span.first; k < srcSize && k < end; ++k) {
            const double covered = std::min<double>(k + 1, end) - std::max<double>(k, start);
            span.weights.push_back(std::max(covered, 0.0));
        }
    }
    return spans;
}

} // namespace

void BoxFilterRgb(const std::uint8_t* src, int srcWidth, int srcHeight, std::uint8_t* dst,
                  int dstWidth, int dstHeight) {
    // Zero or negative sizes write nothing, which also keeps Footprints from dividing by zero.
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) {
        return;
    }
    const std::vector<Span> columns = Footprints(srcWidth, dstWidth);
    const std::vector<Span> rows = Footprints(srcHeight, dstHeight);
    for (int j = 0; j < dstHeight; ++j) {
        const Span& row = rows[j];
        for (int i = 0; i < dstWidth; ++i) {
            const Span& column = columns[i];
            double sum[3] = {0, 0, 0};
            double total = 0;
            for (std::size_t b = 0; b < row.weights.size(); ++b) {
                const std::uint8_t* line =
                    src + (static_cast<std::size_t>(row.first + b) * srcWidth + column.first) * 3;
                for (std::size_t a = 0; a < column.weights.size(); ++a) {
                    const double w = row.weights[b] * column.weights[a];
                    sum[0] += w * line[a * 3];
                    sum[1] += w * line[a * 3 + 1];
                    sum[2] += w * line[a * 3 + 2];
                    total += w;
                }
            }
            std::uint8_t* out = dst + (static_cast<std::size_t>(j) * dstWidth + i) * 3;
            // The small bias keeps a mean that is whole in exact arithmetic from
            // truncating one below through rounding of the weights.
            for (int c = 0; c < 3; ++c) {
                out[c] =
                    total > 0
                        ? static_cast<std::uint8_t>(std::clamp(sum[c] / total + 1e-7, 0.0, 255.0))
                        : 0;
            }
        }
    }
}

} // namespace assets
