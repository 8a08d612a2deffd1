#include "service.h"

namespace backend {

void registerSalesTaxServices(ServiceTable&) {}

} // namespace backend
