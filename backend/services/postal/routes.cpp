#include "routes.h"

namespace backend {

void registerPostalServices(ServiceTable& table) {
    table.emplace("postal-code", postal::caPostalCode);
    table.emplace("au-postal-code", postal::auPostalCode);
    table.emplace("us-postal-code", postal::usPostalCode);
}

} // namespace backend
