#include "AreaStretch.h"
#include "PixelKernels.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#define PUZZLE_LANE_LOOP __attribute__((target("avx2")))
#else
#define PUZZLE_LANE_LOOP
#endif

namespace platform::area {
namespace {

// The column pass keeps 16 of the row pass's 24 fraction bits, so that its
// products fit in 64 bits whatever the span.
constexpr int kDropBits = 8;
constexpr int kResultShift = 2 * kWeightBits - kDropBits;
// The short-span pass keeps 8 fraction bits, and its 16-bit weights bring
// 16 more.
constexpr int kShortDropBits = 16;
constexpr int kShortResultShift = kWeightBits - kShortDropBits + kShortWeightBits;

// Weights proportional to `shares` that sum to exactly 2^bits: each is rounded
// down, and the units left over go to those that lost the most by it.
void Normalise(const std::vector<std::int64_t>& shares, int bits, std::vector<std::uint32_t>& out) {
    const std::uint64_t one = std::uint64_t{1} << bits;
    std::int64_t total = 0;
    for (std::int64_t s : shares) {
        total += s;
    }
    const std::size_t base = out.size();
    std::uint64_t sum = 0;
    std::vector<std::pair<std::int64_t, std::size_t>> lost;
    lost.reserve(shares.size());
    for (std::size_t k = 0; k < shares.size(); ++k) {
        // share <= total <= 2^40 in every stretch we allow, so this fits.
        const auto scaled = static_cast<std::uint64_t>(shares[k]) * one;
        const std::uint64_t weight = scaled / static_cast<std::uint64_t>(total);
        out.push_back(static_cast<std::uint32_t>(weight));
        sum += weight;
        lost.emplace_back(static_cast<std::int64_t>(scaled % static_cast<std::uint64_t>(total)), k);
    }
    auto left = static_cast<std::size_t>(one - sum); // fewer than shares.size()
    if (left > 0) {
        std::nth_element(lost.begin(), lost.begin() + static_cast<std::ptrdiff_t>(left - 1),
                         lost.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t k = 0; k < left; ++k) {
            ++out[base + lost[k].second];
        }
    }
}

// One destination row: the row pass over the source rows of its span into
// three channel rows, 24 fraction bits each.
PUZZLE_PIXEL_LOOP void RowPass(const std::uint32_t* const* rows, const std::uint32_t* weights,
                               int count, int width, std::uint32_t* __restrict red,
                               std::uint32_t* __restrict green, std::uint32_t* __restrict blue) {
    {
        const std::uint32_t* __restrict s = rows[0];
        const std::uint32_t w = weights[0];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            red[x] = ((p >> 16) & 0xFF) * w;
            green[x] = ((p >> 8) & 0xFF) * w;
            blue[x] = (p & 0xFF) * w;
        }
    }
    for (int k = 1; k < count; ++k) {
        const std::uint32_t* __restrict s = rows[k];
        const std::uint32_t w = weights[k];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            red[x] += ((p >> 16) & 0xFF) * w;
            green[x] += ((p >> 8) & 0xFF) * w;
            blue[x] += (p & 0xFF) * w;
        }
    }
}

// The row pass's channels as the long-span column pass reads them: 16 of
// the 24 fraction bits.
PUZZLE_PIXEL_LOOP void DropBits(int width, std::uint32_t* __restrict red,
                                std::uint32_t* __restrict green, std::uint32_t* __restrict blue) {
    for (int x = 0; x < width; ++x) {
        red[x] >>= kDropBits;
        green[x] >>= kDropBits;
        blue[x] >>= kDropBits;
    }
}

// The row pass for the short-span column pass: one pixel's channels side by
// side (blue, green, red, and the unused top byte), kept to 8 fraction bits.
// Written for AVX2, where widening bytes to lanes is one instruction;
// processors without it take the 64-bit path.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

#if defined(__x86_64__) && defined(__GNUC__)
// Two pixels of one source row, their channels widened to lanes and weighted.
PUZZLE_LANE_LOOP inline __m256i WeightedPair(const std::uint32_t* s, __m256i w) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
    return _mm256_mullo_epi32(_mm256_cvtepu8_epi32(two), w);
}

// Every source row of the span is summed in registers, two pixels at a time,
// and each pair is stored once, already shifted.
template <int kTaps>
PUZZLE_LANE_LOOP void LaneRowPassOf(const std::uint32_t* const* rows, const std::uint32_t* weights,
                                    int count, int width, Lanes* out) {
    const int taps = kTaps > 0 ? kTaps : count;
    auto* lanes = reinterpret_cast<__m256i*>(out); // two pixels each
    const int pairs = width / 2;
    __m256i w[kLongestShortSpan];
    for (int k = 0; k < taps; ++k) {
        w[k] = _mm256_set1_epi32(static_cast<int>(weights[k]));
    }
    for (int x = 0; x < pairs; ++x) {
        __m256i sum = WeightedPair(rows[0] + 2 * x, w[0]);
        for (int k = 1; k < taps; ++k) {
            sum = _mm256_add_epi32(sum, WeightedPair(rows[k] + 2 * x, w[k]));
        }
        _mm256_storeu_si256(lanes + x, _mm256_srli_epi32(sum, kShortDropBits));
    }
    if (width % 2 != 0) {
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < taps; ++k) {
            const __m128i one = _mm_cvtsi32_si128(static_cast<int>(rows[k][width - 1]));
            sum = _mm_add_epi32(
                sum, _mm_mullo_epi32(_mm_cvtepu8_epi32(one), _mm256_castsi256_si128(w[k])));
        }
        auto* last = reinterpret_cast<__m128i*>(out + width - 1);
        _mm_storeu_si128(last, _mm_srli_epi32(sum, kShortDropBits));
    }
}

// Any number of source rows: each one is added to the lanes in memory.
PUZZLE_LANE_LOOP void AccumulatingRowPass(const std::uint32_t* const* rows,
                                          const std::uint32_t* weights, int count, int width,
                                          Lanes* out) {
    auto* lanes = reinterpret_cast<__m256i*>(out); // two pixels each
    const int pairs = width / 2;
    for (int k = 0; k < count; ++k) {
        const std::uint32_t* s = rows[k];
        const __m256i w = _mm256_set1_epi32(static_cast<int>(weights[k]));
        for (int x = 0; x < pairs; ++x) {
            const __m256i product = WeightedPair(s + 2 * x, w);
            __m256i* at = lanes + x;
            _mm256_storeu_si256(at, k == 0 ? product
                                           : _mm256_add_epi32(_mm256_loadu_si256(at), product));
        }
        if (width % 2 != 0) {
            const __m128i one = _mm_cvtsi32_si128(static_cast<int>(s[width - 1]));
            const __m128i product =
                _mm_mullo_epi32(_mm_cvtepu8_epi32(one), _mm256_castsi256_si128(w));
            auto* last = reinterpret_cast<__m128i*>(out + width - 1);
            *last = k == 0 ? product : _mm_add_epi32(*last, product);
        }
    }
    for (int x = 0; x < pairs; ++x) {
        _mm256_storeu_si256(lanes + x,
                            _mm256_srli_epi32(_mm256_loadu_si256(lanes + x), kShortDropBits));
    }
    if (width % 2 != 0) {
        auto* last = reinterpret_cast<__m128i*>(out + width - 1);
        *last = _mm_srli_epi32(*last, kShortDropBits);
    }
}

// Spans of two and three rows (the usual shrinking of tiles and pictures)
// get their own unrolled loops.
PUZZLE_LANE_LOOP void LaneRowPass(const std::uint32_t* const* rows, const std::uint32_t* weights,
                                  int count, int width, Lanes* out) {
    switch (count) {
    case 1:
        LaneRowPassOf<1>(rows, weights, count, width, out);
        break;
    case 2:
        LaneRowPassOf<2>(rows, weights, count, width, out);
        break;
    case 3:
        LaneRowPassOf<3>(rows, weights, count, width, out);
        break;
    default:
        if (count <= kLongestShortSpan) {
            LaneRowPassOf<0>(rows, weights, count, width, out);
        } else {
            AccumulatingRowPass(rows, weights, count, width, out);
        }
        break;
    }
}

bool LanesAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
void LaneRowPass(const std::uint32_t* const*, const std::uint32_t*, int, int, Lanes*) {}
bool LanesAvailable() {
    return false;
}
#endif

// The column pass of one destination row for short spans: each product
// fits in 32 bits (16-bit channel, 16-bit weight); the three channels of a
// pixel go through together, two pixels at a time.
#if defined(__x86_64__) && defined(__GNUC__)
PUZZLE_LANE_LOOP inline __m128i ShortSum(const __m128i* v, const std::uint32_t* w, int taps,
                                         __m128i sum) {
    for (int k = 0; k < taps; ++k) {
        sum = _mm_add_epi32(
            sum, _mm_mullo_epi32(_mm_loadu_si128(v + k), _mm_set1_epi32(static_cast<int>(w[k]))));
    }
    return sum;
}

PUZZLE_LANE_LOOP inline std::uint32_t PackPixel(__m128i sum) {
    sum = _mm_srli_epi32(sum, kShortResultShift);
    sum = _mm_packus_epi32(sum, sum);
    sum = _mm_packus_epi16(sum, sum);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum)) & 0xFFFFFFu;
}

template <int kTaps>
PUZZLE_LANE_LOOP void ShortColumnPass(const Axis& columns, int origin, const Lanes* channels,
                                      std::uint32_t bias, std::uint32_t* out) {
    const std::uint32_t* weights = columns.weights.data();
    const Span* spans = columns.spans.data();
    const auto* lanes = reinterpret_cast<const __m128i*>(channels);
    const __m256i start = _mm256_set1_epi32(static_cast<int>(bias));
    int i = columns.begin;
    for (; i + 1 < columns.end; i += 2) {
        const Span& a = spans[i];
        const Span& b = spans[i + 1];
        const __m128i* va = lanes + (a.first - origin);
        const __m128i* vb = lanes + (b.first - origin);
        const std::uint32_t* wa = weights + a.weights;
        const std::uint32_t* wb = weights + b.weights;
        __m256i sum = start;
        for (int k = 0; k < kTaps; ++k) {
            const __m256i v = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(va + k)), _mm_loadu_si128(vb + k), 1);
            const __m256i w = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_set1_epi32(static_cast<int>(wa[k]))),
                _mm_set1_epi32(static_cast<int>(wb[k])), 1);
            sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(v, w));
        }
        // Both pixels packed to bytes together and stored as one 64-bit word.
        sum = _mm256_srli_epi32(sum, kShortResultShift);
        __m128i packed =
            _mm_packus_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
        packed = _mm_and_si128(_mm_packus_epi16(packed, packed),
                               _mm_set1_epi32(static_cast<int>(0xFFFFFFu)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
        out += 2;
    }
    if (i < columns.end) {
        const Span& a = spans[i];
        *out = PackPixel(ShortSum(lanes + (a.first - origin), weights + a.weights, kTaps,
                                  _mm256_castsi256_si128(start)));
    }
}
#else
template <int kTaps>
void ShortColumnPass(const Axis&, int, const Lanes*, std::uint32_t, std::uint32_t*) {}
#endif

// The column pass of one destination row, in 64 bits: for long spans,
// where 16-bit weights would lose too much.
void LongColumnPass(const Axis& columns, int origin, const std::uint32_t* red,
                    const std::uint32_t* green, const std::uint32_t* blue, std::uint64_t bias,
                    std::uint32_t* out) {
    const int count = columns.maxCount;
    const std::uint32_t* weights = columns.weights.data();
    for (int i = columns.begin; i < columns.end; ++i) {
        const Span& span = columns.spans[static_cast<std::size_t>(i)];
        const int at = span.first - origin;
        const std::uint32_t* w = weights + span.weights;
        std::uint64_t r = bias;
        std::uint64_t g = bias;
        std::uint64_t b = bias;
        for (int k = 0; k < count; ++k) {
            r += std::uint64_t{red[at + k]} * w[k];
            g += std::uint64_t{green[at + k]} * w[k];
            b += std::uint64_t{blue[at + k]} * w[k];
        }
        *out++ = static_cast<std::uint32_t>(((r >> kResultShift) << 16) |
                                            ((g >> kResultShift) << 8) | (b >> kResultShift));
    }
}

using ShortPass = void (*)(const Axis&, int, const Lanes*, std::uint32_t, std::uint32_t*);

ShortPass ShortPassFor(int taps) {
    static constexpr ShortPass kPasses[kLongestShortSpan + 1] = {nullptr,
                                                                 ShortColumnPass<1>,
                                                                 ShortColumnPass<2>,
                                                                 ShortColumnPass<3>,
                                                                 ShortColumnPass<4>,
                                                                 ShortColumnPass<5>,
                                                                 ShortColumnPass<6>,
                                                                 ShortColumnPass<7>,
                                                                 ShortColumnPass<8>};
    return taps >= 1 && taps <= kLongestShortSpan ? kPasses[taps] : nullptr;
}

} // namespace

Axis MakeAxis(int first, int m, int n, int lo, int hi, int limit, int bits) {
    Axis axis;
    axis.bits = bits;
    axis.spans.resize(static_cast<std::size_t>(std::max(hi - lo, 0)));
    axis.begin = axis.end = 0;
    bool seen = false;
    std::vector<std::int64_t> shares;
    // In units where a source pixel is n wide and a destination pixel m
    // wide, every overlap is a whole number.
    for (int i = lo; i < hi; ++i) {
        Span& span = axis.spans[static_cast<std::size_t>(i - lo)];
        const std::int64_t start = static_cast<std::int64_t>(i) * m;
        const std::int64_t end = start + m;
        const std::int64_t firstJ = std::max<std::int64_t>(start / n, -std::int64_t{first});
        const std::int64_t lastJ = std::min<std::int64_t>((end - 1) / n, limit - 1 - first);
        shares.clear();
        std::int64_t from = -1;
        for (std::int64_t j = firstJ; j <= lastJ; ++j) {
            const std::int64_t overlap = std::min(end, (j + 1) * n) - std::max(start, j * n);
            if (overlap > 0) {
                if (from < 0) {
                    from = j;
                }
                shares.push_back(overlap);
            }
        }
        if (shares.empty()) {
            continue;
        }
        span.first = static_cast<int>(first + from);
        span.count = static_cast<int>(shares.size());
        span.weights = static_cast<int>(axis.weights.size());
        Normalise(shares, bits, axis.weights);
        axis.maxCount = std::max(axis.maxCount, span.count);
        if (!seen) {
            axis.begin = i - lo;
            seen = true;
        }
        axis.end = i - lo + 1;
    }
    // Every span gets maxCount weights, zero past its own end.
    std::vector<std::uint32_t> padded(axis.spans.size() * static_cast<std::size_t>(axis.maxCount));
    for (std::size_t i = 0; i < axis.spans.size(); ++i) {
        Span& span = axis.spans[i];
        const int at = static_cast<int>(i) * axis.maxCount;
        std::copy_n(axis.weights.begin() + span.weights, span.count, padded.begin() + at);
        span.weights = at;
    }
    axis.weights = std::move(padded);
    return axis;
}

Axis MakeColumnAxis(int first, int m, int n, int lo, int hi, int limit) {
    // The longest span of a stretch is that of a destination pixel starting
    // one unit short of a source pixel's end: ceil((m - 1) / n) + 1 source
    // pixels, or fewer when the stretch is cut short.
    const std::int64_t longest = (static_cast<std::int64_t>(m) - 1 + n - 1) / n + 1;
    if (longest <= kLongestShortSpan && LanesAvailable()) {
        return MakeAxis(first, m, n, lo, hi, limit, kShortWeightBits);
    }
    Axis axis = MakeAxis(first, m, n, lo, hi, limit);
    if (axis.maxCount <= kLongestShortSpan && LanesAvailable()) {
        axis = MakeAxis(first, m, n, lo, hi, limit, kShortWeightBits);
    }
    return axis;
}

Axis Piece(const Axis& whole, int lo, int hi) {
    Axis piece;
    piece.bits = whole.bits;
    piece.maxCount = whole.maxCount;
    lo = std::clamp(lo, 0, static_cast<int>(whole.spans.size()));
    hi = std::clamp(hi, lo, static_cast<int>(whole.spans.size()));
    const auto count = static_cast<std::size_t>(whole.maxCount);
    piece.spans.assign(whole.spans.begin() + lo, whole.spans.begin() + hi);
    piece.weights.assign(whole.weights.begin() + static_cast<std::ptrdiff_t>(lo * count),
                         whole.weights.begin() + static_cast<std::ptrdiff_t>(hi * count));
    for (std::size_t i = 0; i < piece.spans.size(); ++i) {
        piece.spans[i].weights = static_cast<int>(i * count);
    }
    piece.begin = std::clamp(whole.begin, lo, hi) - lo;
    piece.end = std::clamp(whole.end, lo, hi) - lo;
    if (piece.begin >= piece.end) {
        piece.begin = piece.end = 0;
    }
    return piece;
}

void Stretch(const PixelBuffer& source, const Axis& columns, const Axis& rows, std::uint32_t* out,
             int pitch) {
    if (columns.begin >= columns.end || rows.begin >= rows.end) {
        return;
    }
    // The source columns any destination column reads.
    const Span& firstSpan = columns.spans[static_cast<std::size_t>(columns.begin)];
    const Span& lastSpan = columns.spans[static_cast<std::size_t>(columns.end - 1)];
    const int origin = firstSpan.first;
    const int width = lastSpan.first + lastSpan.count - origin;
    static const bool lanes = LanesAvailable();
    const ShortPass shortPass =
        lanes && columns.bits == kShortWeightBits ? ShortPassFor(columns.maxCount) : nullptr;

    // Reused between stretches: the pipeline stretches several pictures in
    // a row on one thread. Each channel row has room for the zero-weighted
    // taps past the last span's end.
    thread_local std::vector<std::uint32_t> channels;
    thread_local std::vector<Lanes> interleaved;
    thread_local std::vector<const std::uint32_t*> sourceRows;
    const int room = width + columns.maxCount;
    if (shortPass != nullptr) {
        interleaved.assign(static_cast<std::size_t>(room), Lanes{0, 0, 0, 0});
    } else {
        channels.assign(static_cast<std::size_t>(room) * 3, 0);
    }
    sourceRows.resize(static_cast<std::size_t>(rows.maxCount));
    std::uint32_t* red = channels.data();
    std::uint32_t* green = red + room;
    std::uint32_t* blue = green + room;

    // Each weight is off by less than one of its units and each pass drops
    // what lies below its fraction bits; adding the most the sum can fall
    // short makes exact means (flat areas above all) come out exact, and no
    // result is more than one unit above the truncated mean.
    const auto rowSlack = 255u * static_cast<std::uint64_t>(rows.maxCount);
    const auto columnSlack = 255u * static_cast<std::uint64_t>(columns.maxCount);
    const std::uint64_t longBias = ((rowSlack + columnSlack) << 16) + (std::uint64_t{1} << 24);
    const auto shortBias = static_cast<std::uint32_t>(rowSlack + (columnSlack << 8) + (1u << 16));

    for (int j = rows.begin; j < rows.end; ++j) {
        const Span& span = rows.spans[static_cast<std::size_t>(j)];
        for (int k = 0; k < span.count; ++k) {
            sourceRows[static_cast<std::size_t>(k)] = source.Row(span.first + k) + origin;
        }
        const std::uint32_t* weights = rows.weights.data() + span.weights;
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(j - rows.begin) * pitch;
        if (shortPass != nullptr) {
            LaneRowPass(sourceRows.data(), weights, span.count, width, interleaved.data());
            shortPass(columns, origin, interleaved.data(), shortBias, line);
        } else {
            RowPass(sourceRows.data(), weights, span.count, width, red, green, blue);
            DropBits(width, red, green, blue);
            LongColumnPass(columns, origin, red, green, blue, longBias, line);
        }
    }
}

} // namespace platform::area
