#include "au.h"
#include "ca.h"
#include "us.h"

namespace backend {

void registerPayrollServices(ServiceTable& table) {
    table.emplace("payroll", payroll::caPayroll);
    table.emplace("au-payroll", payroll::auPayroll);
    table.emplace("us-payroll", payroll::usPayroll);
}

} // namespace backend
