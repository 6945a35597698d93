/*
 * Counts live objects and server locks in process-wide atomics that any thread may change;
 * unloading is allowed only when both counts are zero.
 */
#include "control/ServerLifetime.h"

#include <atomic>

namespace kovaconf::control::lifetime {

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

} // namespace

void objectCreated() {
    ++liveObjects;
}

void objectDestroyed() {
    --liveObjects;
}

void lockServer() {
    ++serverLocks;
}

void unlockServer() {
    --serverLocks;
}

bool canUnload() {
    return liveObjects.load() == 0 && serverLocks.load() == 0;
}

} // namespace kovaconf::control::lifetime
