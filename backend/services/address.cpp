#include "service.h"

namespace backend {

void registerAddressServices(ServiceTable&) {}

} // namespace backend
