#pragma once
// How many times longer things take in this build than in a plain one. The
// sanitizers slow every program down, ThreadSanitizer the most: a bound a
// test puts on how long something may take, or a pace it expects another
// thread to keep, grows by this much. 1 in a plain build, so the plain
// suite checks the real figures.

namespace testsupport {

#if defined(__SANITIZE_THREAD__)
inline constexpr int kTimeScale = 10;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr int kTimeScale = 4;
#else
inline constexpr int kTimeScale = 1;
#endif

} // namespace testsupport
