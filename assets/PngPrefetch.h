#pragma once
// PNG pictures decoded on a worker thread ahead of the loader that needs
// them, so start-up can decode the display's pictures while it builds the
// widget screens.
//
// A prefetched picture stands in for the loader's own decode only where the
// two cannot differ: the file must still hold the bytes the worker decoded,
// and DecodeOpaquePng's rules hold (no background colour, no transparency,
// nothing libpng warns about). Everything else - a missing, damaged or
// unusual file - is left to the loader, which decodes it and says what it
// always says.
#include "assets/PngDecoder.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace assets {

class PngPrefetch {
public:
    // Starts decoding the files, names in the working folder, in this order.
    // Without a thread to run on, nothing is prefetched.
    explicit PngPrefetch(const std::vector<std::string>& fileNames);
    // Stops after the file under way and joins the worker.
    ~PngPrefetch();
    PngPrefetch(const PngPrefetch&) = delete;
    PngPrefetch& operator=(const PngPrefetch&) = delete;

    // The decoded picture of `fileName`, once: waits while the worker is on
    // it. Nothing when the worker gave up on it or has not started it (it
    // then leaves it alone), when the working folder changed, or when the
    // file no longer holds the bytes that were decoded.
    std::optional<DecodedRows> Take(const std::string& fileName);

    // Waits until the worker has been through every file.
    void Finish();

    // Prefetched pictures are at most this many pixels: the loader decodes
    // larger ones itself rather than holding two copies of a huge picture.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{16} << 20;

private:
    enum class State { Waiting, Decoding, Decoded, GaveUp, Taken };
    struct Entry {
        std::string name;
        std::string path;
        State state = State::Waiting;
        std::vector<std::uint8_t> bytes;
        DecodedRows picture;
    };

    void Run(const std::stop_token& stop);

    std::mutex lock;
    std::condition_variable finished;
    std::vector<Entry> entries;
    std::jthread worker; // last: stopped and joined before the rest goes
};

} // namespace assets
