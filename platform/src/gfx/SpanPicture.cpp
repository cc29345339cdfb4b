#include "platform/SpanPicture.h"

#include "PixelBuffer.h"
#include "PixelKernels.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;

enum class PixelKind { Gap, Set, Paint, Unknown };

PixelKind Classify(std::uint32_t onZero, std::uint32_t onOnes) {
    if (onOnes == kAllOnes) {
        return onZero == 0 ? PixelKind::Gap : PixelKind::Paint;
    }
    return onZero == onOnes ? PixelKind::Set : PixelKind::Unknown;
}

// A colour context drawing on a fresh bitmap filled with `fill`.
struct Canvas {
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> dc;

    bool Make(Size size, std::uint32_t fill) {
        bitmap = CreateCompatibleBitmap(nullptr, size.width, size.height);
        dc = CreateMemoryDC(nullptr);
        if (!bitmap || !dc) {
            return false;
        }
        dc->SelectBitmap(bitmap.get());
        if (dc->SelectedBitmap() != bitmap.get()) {
            return false;
        }
        std::fill(bitmap->Buffer()->pixels.begin(), bitmap->Buffer()->pixels.end(), fill);
        return true;
    }
};

} // namespace

void SpanPicture::Clear() {
    size = {0, 0};
    runs.clear();
    rowStarts.clear();
    pixels.clear();
}

bool SpanPicture::Record(Size newSize, const std::function<void(DeviceContext&)>& draw) {
    Clear();
    if (newSize.width < 1 || newSize.height < 1 || newSize.width > kMaxBufferSide ||
        newSize.height > kMaxBufferSide) {
        return false;
    }
    Canvas onZero;
    Canvas onOnes;
    if (!onZero.Make(newSize, 0) || !onOnes.Make(newSize, kAllOnes)) {
        return false;
    }
    draw(*onZero.dc);
    draw(*onOnes.dc);
    const PixelBuffer& zero = *onZero.bitmap->Buffer();
    const PixelBuffer& ones = *onOnes.bitmap->Buffer();
    try {
        rowStarts.reserve(static_cast<std::size_t>(newSize.height) + 1);
        for (int y = 0; y < newSize.height; ++y) {
            rowStarts.push_back(runs.size());
            const std::uint32_t* a = zero.Row(y);
            const std::uint32_t* b = ones.Row(y);
            int x = 0;
            while (x < newSize.width) {
                const PixelKind kind = Classify(a[x], b[x]);
                if (kind == PixelKind::Unknown) {
                    Clear();
                    return false;
                }
                int end = x + 1;
                while (end < newSize.width && Classify(a[end], b[end]) == kind) {
                    ++end;
                }
                if (kind != PixelKind::Gap) {
                    runs.push_back({x, end - x, kind == PixelKind::Paint, pixels.size()});
                    pixels.insert(pixels.end(), a + x, a + end);
                }
                x = end;
            }
        }
        rowStarts.push_back(runs.size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    size = newSize;
    return true;
}

void SpanPicture::Draw(DeviceContext& dstDc, int x, int y) const {
    PixelBuffer* dst = dstDc.Target();
    if (dst == nullptr || dst->mono || Empty()) {
        return;
    }
    // Only inside the context's drawing area: a surface's clipper limits it.
    const Rect area = dstDc.DrawingArea();
    const int top = std::max(y, area.top);
    const int bottom = std::min(y + size.height, area.bottom);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* out = dst->Row(row);
        const std::size_t last = rowStarts[static_cast<std::size_t>(row - y) + 1];
        for (std::size_t i = rowStarts[static_cast<std::size_t>(row - y)]; i < last; ++i) {
            const Run& run = runs[i];
            const int left = std::max(x + run.x, area.left);
            const int right = std::min(x + run.x + run.length, area.right);
            if (right <= left) {
                continue;
            }
            const std::uint32_t* in = pixels.data() + run.offset + (left - (x + run.x));
            std::uint32_t* to = out + left;
            const int count = right - left;
            if (run.paint) {
                kernels::Or(to, in, count);
            } else {
                std::memcpy(to, in, static_cast<std::size_t>(count) * sizeof *to);
            }
        }
    }
}

} // namespace platform
