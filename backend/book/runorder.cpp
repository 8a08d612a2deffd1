#include "runorder.h"

#include <algorithm>

namespace backend::book {

std::vector<const BookRun*> runsByPayDate(const std::vector<BookRun>& runs) {
    std::vector<const BookRun*> ordered;
    ordered.reserve(runs.size());
    for (const BookRun& run : runs)
        ordered.push_back(&run);
    std::stable_sort(ordered.begin(), ordered.end(), [](const BookRun* a, const BookRun* b) {
        const std::string payA = textAt(a->run, "pay_date");
        const std::string payB = textAt(b->run, "pay_date");
        if (payA != payB)
            return payA < payB;
        return textAt(a->run, "created_at") < textAt(b->run, "created_at");
    });
    return ordered;
}

} // namespace backend::book
