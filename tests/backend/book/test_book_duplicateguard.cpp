// The duplicate guard: the same run request for the business within ten minutes is refused with a pointer
// to the run already recorded.

#include "backend/book/bookerror.h"
#include "backend/book/duplicateguard.h"

#include <gtest/gtest.h>

namespace {

using backend::book::RecordedRun;

const core::Json kBody{{"business_id", "b-1"},
                       {"pay_date", "2026-03-13"},
                       {"lines", {{{"employee_id", "jane"}, {"gross_per_period", 2000}}}}};

std::string refusal(const std::vector<RecordedRun>& recorded, const std::string& now, int offset = 0) {
    try {
        backend::book::checkNotDuplicate(backend::book::runFingerprint(kBody), recorded, now, offset);
    } catch (const backend::book::BookError& error) {
        EXPECT_EQ(error.status(), 409);
        return error.what();
    }
    return "";
}

} // namespace

TEST(BookDuplicateGuard, FingerprintIgnoresKeyOrderButNotContent) {
    const core::Json reordered{{"lines", {{{"gross_per_period", 2000}, {"employee_id", "jane"}}}},
                               {"pay_date", "2026-03-13"},
                               {"business_id", "b-1"}};
    core::Json otherPay = kBody;
    otherPay["lines"][0]["gross_per_period"] = 2001;
    EXPECT_EQ(backend::book::runFingerprint(kBody), backend::book::runFingerprint(reordered));
    EXPECT_NE(backend::book::runFingerprint(kBody), backend::book::runFingerprint(otherPay));
}

TEST(BookDuplicateGuard, TheSameRunWithinTenMinutesIsRefused) {
    const std::string same = backend::book::runFingerprint(kBody);
    const std::vector<RecordedRun> recorded{{"another", "2026-03-13T14:05:00.000Z", "2026-03-20"},
                                            {same, "2026-03-13T14:02:11.482Z", "2026-03-13"}};
    const std::string message = "This run was recorded at 14:02 (pay date 2026-03-13); open it from Past runs.";
    EXPECT_EQ(refusal(recorded, "2026-03-13T14:02:40.000Z"), message);
    EXPECT_EQ(refusal(recorded, "2026-03-13T14:12:11.482Z"), message);
    EXPECT_EQ(refusal(recorded, "2026-03-13T14:12:11.483Z"), "");
    EXPECT_EQ(refusal(recorded, "2026-03-14T14:02:40.000Z"), "");
    // The time is written in the machine's zone: Toronto in March is five hours behind, Sydney eleven ahead.
    EXPECT_EQ(refusal(recorded, "2026-03-13T14:03:00.000Z", -300),
              "This run was recorded at 09:02 (pay date 2026-03-13); open it from Past runs.");
    EXPECT_EQ(refusal(recorded, "2026-03-13T14:03:00.000Z", 660),
              "This run was recorded at 01:02 (pay date 2026-03-13); open it from Past runs.");
}
