#include "core/present/headlinerules.h"

namespace core::headline_rules {

Headline calculateTax(const Json& a, Consumer& consume) {
    const Json* total = firstNumberAt(a, "total", "total_with_tax");
    const Json* tax = firstNumberAt(a, "total_tax", "tax_amount");
    const Json* rate = firstNumberAt(a, "total_rate", "effective_rate");
    if (total) {
        consume.keys({"total", "total_with_tax", "total_tax", "tax_amount", "total_rate", "effective_rate"});
        Subline sub;
        if (tax)
            sub.add("Tax " + money(*tax));
        if (rate)
            sub.add("at " + pct(*rate));
        return HeadlineBlock{"Total with tax", money(*total), sub.take()};
    }
    if (tax) {
        consume.keys({"total_tax", "tax_amount"});
        return HeadlineBlock{"Total tax", money(*tax), std::nullopt};
    }
    return std::nullopt;
}

Headline usSalesTax(const Json& a, Consumer& consume) {
    const Json* percent = numberAt(a, "combined_percent");
    const Json* rate = numberAt(a, "combined_rate");
    if (!percent && !rate)
        return std::nullopt;
    consume.keys({"combined_percent", "combined_rate"});
    std::string value = percent ? formatPercentValue(present_detail::numberValue(*percent)) : pct(*rate);
    std::optional<std::string> sub;
    const Json* amount = numberAt(a, "amount");
    const Json* tax = numberAt(a, "tax");
    const Json* total = numberAt(a, "total");
    if (amount && tax && total) {
        consume.keys({"tax", "total"});
        sub = "Tax on " + money(*amount) + " is " + money(*tax) + " · Total " + money(*total);
    }
    return HeadlineBlock{"Combined tax rate", std::move(value), std::move(sub)};
}

Headline caClassifyProduct(const Json& a, Consumer& consume) {
    const std::string* category = textAt(a, "category_label");
    if (!category)
        return std::nullopt;
    consume.keys({"category_label", "category"});
    std::optional<std::string> sub;
    if (const Json* confidence = numberAt(a, "confidence")) {
        consume.keys({"confidence"});
        sub = "Confidence " + pct(*confidence);
    }
    return HeadlineBlock{"Category", *category, std::move(sub)};
}

Headline auClassifyProduct(const Json& a, Consumer& consume) {
    const std::string* treatment = textAt(a, "treatment");
    if (!treatment)
        return std::nullopt;
    consume.keys({"treatment"});
    std::optional<std::string> sub;
    if (const Json* rate = numberAt(a, "gst_rate")) {
        consume.keys({"gst_rate"});
        sub = "GST rate " + pct(*rate);
    }
    return HeadlineBlock{"GST treatment", humanizeValue(*treatment), std::move(sub)};
}

Headline categoryCount(const Json& a, const char* label) {
    const Json* categories = member(a, "categories");
    if (!categories || !categories->is_array())
        return std::nullopt;
    return HeadlineBlock{label, std::to_string(categories->size()), std::nullopt};
}

} // namespace core::headline_rules
