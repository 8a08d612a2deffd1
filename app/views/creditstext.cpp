#include "creditstext.h"

#include "core/present/format.h"

QString numberText(const core::Json& value) {
    return QString::fromStdString(core::defaultText(value));
}

QString creditsPillText(const std::optional<core::CreditsSummary>& credits) {
    if (!credits)
        return QStringLiteral("…");
    if (credits->unlimited)
        return QStringLiteral("Unlimited");
    return numberText(credits->balance) + QStringLiteral(" credits");
}
