#include "service.h"

namespace backend {

const ServiceTable& serviceTable() {
    static const ServiceTable table = [] {
        ServiceTable t;
        registerHolidayServices(t);
        registerBusinessDayServices(t);
        registerPostalServices(t);
        registerBusinessNumberServices(t);
        registerSalesTaxServices(t);
        registerAddressServices(t);
        registerPayrollServices(t);
        return t;
    }();
    return table;
}

} // namespace backend
