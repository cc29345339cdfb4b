#pragma once
// The sound device: whether the machine can play sound at all.
//
// A machine without a sound device is an ordinary case (servers, containers,
// test runs): the probe answers no and the game runs silently. Tests pick
// SDL's dummy or disk output through SDL_AUDIODRIVER.

namespace platform {

// Opens the default output device and releases it at once. True when that
// worked. Costs a round trip to the sound server, so it is meant for start-up.
bool ProbeSoundDevice();

// Frees what SDL keeps for the calling thread (its last error text), which
// SDL releases by itself only for threads it started. A thread of ours that
// used the sound device calls this last.
void ReleaseSoundThreadState();

} // namespace platform
