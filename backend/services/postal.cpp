#include "service.h"

namespace backend {

void registerPostalServices(ServiceTable&) {}

} // namespace backend
