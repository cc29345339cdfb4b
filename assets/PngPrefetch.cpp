/*
 * Decodes a list of PNG files on one worker thread so a loader can later take the results instead
 * of decoding them itself. The constructor records each name with its working-folder path as
 * Waiting and starts the worker. The worker walks the entries in order: it claims each one under
 * the mutex, decodes outside it, then publishes the outcome and wakes waiters. Take finds the
 * first untaken entry with that name, waits while it is Decoding, and marks it Taken whatever the
 * outcome, so each entry yields at most one picture. Before handing a picture over, Take rereads
 * the file and checks it against the decoded bytes.
 */
#include "assets/PngPrefetch.h"

#include "platform/Files.h"
#include "platform/ThreadName.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace assets {

namespace {

// Whether the file, opened as the loader opens it, holds exactly `bytes`.
bool HoldsBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const platform::FilePtr file = platform::OpenRegularFile(path, kPngMaxFileBytes);
    if (!file) {
        return false;
    }
    std::array<std::uint8_t, 64 * 1024> chunk;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got == 0) {
            // End of file: the match holds only when the file ran exactly as long as the decoded
            // bytes, so a shorter file fails here.
            return offset == bytes.size();
        }
        // The length test comes first so memcmp never reads past `bytes`; the subtraction cannot
        // wrap because `offset` only grows by chunks that passed this test.
        if (got > bytes.size() - offset ||
            std::memcmp(chunk.data(), bytes.data() + offset, got) != 0) {
            return false;
        }
        offset += got;
    }
}

} // namespace

PngPrefetch::PngPrefetch(const std::vector<std::string>& fileNames) {
    entries.reserve(fileNames.size());
    for (const std::string& name : fileNames) {
        entries.push_back({name, platform::InWorkingFolder(name), State::Waiting, {}, {}});
    }
    // If no thread can start, every entry stays Waiting. Take then finds it not Decoding, returns
    // nothing at once, and the loader decodes the file itself.
    try {
        worker = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    } catch (const std::system_error&) {
        // No worker: every picture is left to its loader.
    }
}

PngPrefetch::~PngPrefetch() {
    // The stop request is checked only between files, so the destructor waits for the decode under
    // way.
    if (worker.joinable()) {
        worker.request_stop();
        worker.join();
    }
}

void PngPrefetch::Finish() {
    if (worker.joinable()) {
        worker.join();
    }
}

void PngPrefetch::Run(const std::stop_token& stop) {
    platform::NameThisThread("png prefetch");
    for (Entry& entry : entries) {
        std::string path;
        {
            std::lock_guard guard(lock);
            // Stop is checked under the lock before each claim, so an entry never stays Decoding
            // after Run returns.
            if (stop.stop_requested()) {
                return;
            }
            // Entries that Take reached first are Taken and are skipped.
            if (entry.state != State::Waiting) {
                continue;
            }
            entry.state = State::Decoding;
            path = entry.path;
        }
        std::vector<std::uint8_t> bytes;
        DecodedRows picture;
        bool decoded = false;
        try {
            // This runs outside the lock, so Take on other entries is not held up by a slow
            // decode.
            decoded = platform::ReadRegularFile(path, kPngMaxFileBytes, bytes) &&
                      DecodeOpaquePng(bytes, kMaxPixels, picture);
        } catch (...) {
            decoded = false; // out of memory: the loader tries for itself
        }
        {
            std::lock_guard guard(lock);
            entry.state = decoded ? State::Decoded : State::GaveUp;
            if (decoded) {
                entry.bytes = std::move(bytes);
                entry.picture = std::move(picture);
            }
        }
        // notify_all, because several Take calls may be waiting on different entries.
        finished.notify_all();
    }
}

std::optional<DecodedRows> PngPrefetch::Take(const std::string& fileName) {
    const std::string path = platform::InWorkingFolder(fileName);
    std::vector<std::uint8_t> decodedBytes;
    DecodedRows picture;
    {
        std::unique_lock guard(lock);
        Entry* found = nullptr;
        for (Entry& entry : entries) {
            // Skipping Taken entries lets a name listed twice give one picture per listing.
            if (entry.name == fileName && entry.state != State::Taken) {
                found = &entry;
                break;
            }
        }
        if (found == nullptr) {
            return std::nullopt;
        }
        // Only the worker sets Decoding, and it always moves the entry on to Decoded or GaveUp
        // afterwards, so this wait ends.
        finished.wait(guard, [found] { return found->state != State::Decoding; });
        // The path is compared because InWorkingFolder yields a different path if the working
        // folder changed after construction.
        const bool usable = found->state == State::Decoded && found->path == path;
        found->state = State::Taken;
        if (!usable) {
            // The unused picture and bytes are freed now rather than kept until the prefetcher is
            // destroyed.
            found->picture = {};
            found->bytes = {};
            return std::nullopt;
        }
        decodedBytes = std::move(found->bytes);
        picture = std::move(found->picture);
    }
    // The loader would read the file as it is now.
    if (!HoldsBytes(path, decodedBytes)) {
        return std::nullopt;
    }
    return picture;
}

} // namespace assets
