#pragma once
// Which thread is the engine's main thread. Everything in the engine runs there; code that may be
// called back on a service client's worker thread asks IsMainThread() before touching engine state.

namespace engine {

// Marks the calling thread as the main thread. Only the first call counts (the runner makes it at
// start); a later call from another thread is logged as a warning and ignored.
//
// Before any call, the main thread is the one that loaded the engine library: its marker is a
// static initialised at load time, which for an executable linked against the engine is the
// process's initial thread, before main() runs.
void SetMainThread();

// True on the main thread. A single lock-free atomic read, cheap enough for hot paths.
bool IsMainThread();

}  // namespace engine
