/*
 * Numbers operations per thread: only the outermost scope takes a fresh number from a shared
 * atomic counter, and only its end resets the number to 0.
 */
#include "FactsScope.h"

#include <atomic>

namespace kovaconf::platform {

namespace {

std::atomic<quint64> lastOperation{0};
thread_local int depth = 0;
thread_local quint64 operation = 0;

} // namespace

FactsScope::FactsScope() {
    if (depth++ == 0)
        operation = ++lastOperation;
}

FactsScope::~FactsScope() {
    if (--depth == 0)
        operation = 0;
}

quint64 FactsScope::current() {
    return operation;
}

} // namespace kovaconf::platform
