#include "service.h"

namespace backend {

void registerPayrollServices(ServiceTable&) {}

} // namespace backend
