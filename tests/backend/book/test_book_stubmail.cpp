// Stub e-mail: the stub's rows as plain text under the book's subject line, and the refusals.

#include "backend/book/stubmail.h"
#include "bookdata.h"

#include <gtest/gtest.h>

namespace {

using backend::book::StubMailInput;

StubMailInput mailOf(const std::string& file, const std::string& run, const std::string& employee) {
    const booktest::Book book = booktest::loadBook(file);
    return {book.business, booktest::runWithId(book, run), booktest::employeeWithId(book, employee)};
}

TEST(StubMail, SalariedStubWithItsYearToDate) {
    const backend::book::StubMail mail = backend::book::stubMail(mailOf("book_ca.json", "run-ca-2", "emp-ca-amelie"));
    EXPECT_EQ(mail.to, "amelie@maplebakery.ca");
    EXPECT_EQ(mail.subject, "Pay stub · Maple Bakery · pay date 2026-01-09");
    // EI of 0 (the maximum was reached before the book began) is left out; its year to date is not.
    EXPECT_EQ(mail.body, "Amélie Tremblay\n"
                         "Pay cycle 1 of 26 this year\n"
                         "\n"
                         "Year-end bonus: $16,000.00\n"
                         "Gross pay: $20,000.00\n"
                         "Federal tax: $5,000.00\n"
                         "Provincial tax: $2,500.00\n"
                         "CPP: $273.70\n"
                         "CPP2: $416.00\n"
                         "Total deductions: $8,189.70\n"
                         "Net pay: $11,810.30\n"
                         "Employer contributions: $689.70\n"
                         "Total cost to the business: $20,689.70\n"
                         "\n"
                         "Year to date after this run\n"
                         "Gross year to date: $90,000.00\n"
                         "CPP year to date: $4,230.45\n"
                         "CPP2 year to date: $416.00\n"
                         "EI year to date: $1,123.07\n");
}

TEST(StubMail, HourlyStubWithOvertimeAndHours) {
    StubMailInput input = mailOf("book_ca.json", "run-ca-2", "emp-ca-sam");
    input.employee["email"] = "sam@example.com";
    EXPECT_EQ(backend::book::stubMail(input).body, "Sam Roe\n"
                                                   "Pay cycle 1 of 26 this year\n"
                                                   "\n"
                                                   "Regular hours 80 h at $25.00 an hour: $2,000.00\n"
                                                   "Overtime hours 4 h at $25.00 an hour times 1.5: $150.00\n"
                                                   "Gross pay: $2,150.00\n"
                                                   "Federal tax: $200.00\n"
                                                   "Provincial tax: $100.00\n"
                                                   "CPP: $119.92\n"
                                                   "Employment Insurance (EI): $35.05\n"
                                                   "Total deductions: $454.97\n"
                                                   "Net pay: $1,695.03\n"
                                                   "Employer contributions: $168.99\n"
                                                   "Total cost to the business: $2,318.99\n"
                                                   "\n"
                                                   "Hours year to date\n"
                                                   "Regular hours year to date: 80 h\n"
                                                   "Overtime hours year to date: 4 h\n"
                                                   "Total hours year to date: 84 h\n");
}

TEST(StubMail, SubjectCannotCarryHeaders) {
    StubMailInput input = mailOf("book_ca.json", "run-ca-2", "emp-ca-amelie");
    input.business["name"] = "Maple\r\nBcc: all@example.com";
    EXPECT_EQ(backend::book::stubMail(input).subject, "Pay stub · Maple  Bcc: all@example.com · pay date 2026-01-09");
}

TEST(StubMail, Refusals) {
    EXPECT_EQ(
        booktest::refusalOf([] { (void)backend::book::stubMail(mailOf("book_ca.json", "run-ca-2", "emp-ca-sam")); }),
        (booktest::Refusal{400, "Sam Roe has no email address for pay stubs. Add one in Edit employee."}));
    EXPECT_EQ(
        booktest::refusalOf([] { (void)backend::book::stubMail(mailOf("book_us.json", "run-us-2", "emp-us-jose")); }),
        (booktest::Refusal{409, "This run was voided, so its pay stubs are not emailed."}));
    EXPECT_EQ(booktest::refusalOf([] {
                  (void)backend::book::stubMail(mailOf("book_us.json", "run-us-2", "emp-us-mary"));
              }).status,
              404);
}

} // namespace
