#include "service.h"

namespace backend {

void registerHolidayServices(ServiceTable&) {}

} // namespace backend
