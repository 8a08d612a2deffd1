#include "comapartment.h"

#include <objbase.h>

namespace winhost {

ComApartment::ComApartment() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
    if (entered())
        CoUninitialize();
}

} // namespace winhost
