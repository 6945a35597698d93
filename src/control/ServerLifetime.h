// The life of the in-process server: how many control objects, class factory references
// and server locks are alive, which decides DllCanUnloadNow's answer.
#pragma once

namespace kovaconf::control::lifetime {

void objectCreated();
void objectDestroyed();
void lockServer();
void unlockServer();

// True when no object and no lock remains.
bool canUnload();

} // namespace kovaconf::control::lifetime
