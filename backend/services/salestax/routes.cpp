#include "routes.h"

namespace backend {

void registerSalesTaxServices(ServiceTable& table) {
    table["tax-categories"] = salestax::caTaxCategoriesAnswer;
    table["classify-product"] = salestax::caClassifyAnswer;
    table["calculate-tax"] = salestax::caCalculateTaxAnswer;
    table["au-tax-categories"] = salestax::auTaxCategoriesAnswer;
    table["au-classify-product"] = salestax::auClassifyAnswer;
    table["us-sales-tax"] = salestax::usSalesTaxAnswer;
}

} // namespace backend
