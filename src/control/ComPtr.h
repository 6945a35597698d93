// An owning pointer to a COM-like interface: releases its reference when it goes.
// Plain C++ with no Qt, for hosts of the control.
#pragma once

#include "control/ComTypes.h"

#include <utility>

namespace kovaconf::control {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_pointer = std::exchange(other.m_pointer, nullptr);
        }
        return *this;
    }

    Interface* get() const noexcept { return m_pointer; }
    Interface* operator->() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }

    // The out argument of a call that hands over a reference; drops the current one first.
    void** put() noexcept {
        reset();
        return reinterpret_cast<void**>(&m_pointer);
    }

    void reset() noexcept {
        if (m_pointer)
            std::exchange(m_pointer, nullptr)->Release();
    }

private:
    Interface* m_pointer = nullptr;
};

} // namespace kovaconf::control
