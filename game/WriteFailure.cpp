/*
 * Keeps one process-wide function pointer for reporting failed writes, and passes it the system's
 * message for the errno value.
 */
#include "game/WriteFailure.h"

#include <atomic>
#include <system_error>

namespace game {

namespace {

std::atomic<WriteFailureSink> theSink{nullptr};

} // namespace

void SetWriteFailureSink(WriteFailureSink sink) {
    theSink = sink;
}

void ReportWriteFailure(const std::string& what, const std::string& path, int error) {
    // Loaded once into a local, so a sink cleared between the check and the call is never called
    // as null.
    if (WriteFailureSink sink = theSink.load()) {
        sink(what, path, std::generic_category().message(error));
    }
}

} // namespace game
