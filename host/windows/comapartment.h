#pragma once

#include <windows.h>

namespace winhost {

/**
 * @brief COM entered as a single-threaded apartment on the calling thread for the object's lifetime.
 * It is the apartment Qt's Windows platform enters itself (OleInitialize) on its GUI thread, so
 * entering it first changes nothing for Qt; a thread already in another apartment is left as it is.
 */
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    /** Whether this object entered the apartment (and so leaves it when it goes). */
    [[nodiscard]] bool entered() const { return SUCCEEDED(m_result); }

private:
    HRESULT m_result;
};

} // namespace winhost
