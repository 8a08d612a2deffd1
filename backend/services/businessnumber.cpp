#include "service.h"

namespace backend {

void registerBusinessNumberServices(ServiceTable&) {}

} // namespace backend
