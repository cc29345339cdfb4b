/*
 * Holds the one process-wide frame sink pointer, stored and read atomically so any thread may swap
 * it.
 */
#include "platform/FrameSink.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<FrameSink*> theFrameSink{nullptr};
}

void SetFrameSink(FrameSink* sink) {
    theFrameSink.store(sink);
}
FrameSink* GetFrameSink() {
    return theFrameSink.load();
}

} // namespace platform
