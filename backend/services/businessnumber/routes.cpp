#include "routes.h"

namespace backend {

void registerBusinessNumberServices(ServiceTable& table) {
    table.emplace("business-number", bn::caBusinessNumber);
    table.emplace("au-business-number", bn::auBusinessNumber);
    table.emplace("us-business-number", bn::usBusinessNumber);
}

} // namespace backend
