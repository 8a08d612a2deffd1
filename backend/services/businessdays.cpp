#include "service.h"

namespace backend {

void registerBusinessDayServices(ServiceTable&) {}

} // namespace backend
