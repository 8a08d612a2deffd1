// Files through their routes: bank payment files of a run and the exports for accounting software.

#include "../book/filerecords.h"
#include "bookapitest.h"
#include "core/csv/csv.h"

#include <map>
#include <sstream>

using namespace bookapitest;

namespace {

class BookFilesTest : public BookApiTest {
protected:
    /** A run of two employees, their net pay in cents added up. */
    std::pair<std::string, backend::book::Cents> twoPaid(const std::string& business, const Json& bankOne,
                                                         const Json& bankTwo) {
        const std::string one =
            addEmployee(business, {{"name", "José Núñez"}, {"pay_basis", "salary"}, {"bank", bankOne}});
        const std::string two =
            addEmployee(business, {{"name", "Mary O'Neil"}, {"pay_basis", "salary"}, {"bank", bankTwo}});
        const Json run = runPayroll(business, "2026-03-13",
                                    {{{"employee_id", one}, {"gross_per_period", 3000}},
                                     {{"employee_id", two}, {"gross_per_period", 1234.56}}});
        return {run["run"]["id"], cents(run["lines"][0]["net"]) + cents(run["lines"][1]["net"])};
    }
    HttpReply paymentFile(const std::string& run, const std::string& format) const {
        return get("/payroll-payment-file?run_id=" + run + "&format=" + format);
    }
};

TEST_F(BookFilesTest, ANachaFileHasBlockedRecordsWithTheirTotalsAndEntryHash) {
    const std::string business =
        createBusiness({{"name", "Liberty Diner"}, {"country", "us"}, {"region", "CA"}, {"frequency", "biweekly"}});
    const auto [run, net] =
        twoPaid(business, {{"routing", "011000015"}, {"account", "123456789"}, {"type", "checking"}},
                {{"routing", "021000021"}, {"account", "987654321"}, {"type", "savings"}});
    EXPECT_EQ(paymentFile(run, "nacha").json["error"],
              "Add the Federal EIN and the bank routing number for the NACHA file in Business details.");
    ASSERT_EQ(post("/payroll-business-update",
                   {{"business_id", business}, {"tax_numbers", {{"ein", "12-3456789"}, {"odfi_routing", "021000021"}}}})
                  .status,
              200);

    const HttpReply file = paymentFile(run, "nacha");
    ASSERT_EQ(file.status, 200) << file.body;
    EXPECT_EQ(file.header("Content-Type"), "text/plain; charset=utf-8");
    const std::vector<std::string> lines = booktest::crlfRecords(file.body);
    ASSERT_EQ(lines.size(), 10u) << "six records blocked to ten";
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 94u) << line;
    std::string types;
    for (const std::string& line : lines)
        types += line[0];
    EXPECT_EQ(types, "1566899999");
    EXPECT_EQ(lines[2].substr(1, 2), "22"); // checking credit
    EXPECT_EQ(lines[3].substr(1, 2), "32"); // savings credit
    EXPECT_EQ(lines[2].substr(54, 22), "JOSE NUNEZ            ");
    const std::string net12 = std::string(12 - std::to_string(net).size(), '0') + std::to_string(net);
    // 01100001 + 02100002 = 3200003
    EXPECT_EQ(lines[4].substr(4, 6), "000002");
    EXPECT_EQ(lines[4].substr(10, 10), "0003200003");
    EXPECT_EQ(lines[4].substr(32, 12), net12);
    EXPECT_EQ(lines[5].substr(7, 6), "000001"); // one block of ten records
    EXPECT_EQ(lines[5].substr(13, 8), "00000002");
    EXPECT_EQ(lines[5].substr(21, 10), "0003200003");
    EXPECT_EQ(lines[5].substr(43, 12), net12);

    EXPECT_EQ(paymentFile(run, "aba").json["error"], "ABA files are for Australian businesses.");
    EXPECT_EQ(paymentFile(run, "pdf").status, 400);
    const std::string csv = paymentFile(run, "csv").body;
    EXPECT_EQ(core::parseCsv(csv).size(), 3u) << csv;
}

TEST_F(BookFilesTest, AnAbaFileEndsWithItsTotalRecord) {
    const std::string business = createBusiness({{"name", "Harbour Cafe"},
                                                 {"country", "au"},
                                                 {"region", "NSW"},
                                                 {"frequency", "fortnightly"},
                                                 {"tax_numbers",
                                                  {{"bank_code", "CBA"},
                                                   {"apca_user_name", "Harbour Cafe"},
                                                   {"apca_user_number", "301500"},
                                                   {"bank_bsb", "062-000"},
                                                   {"bank_account", "12345678"}}}});
    const auto [run, net] =
        twoPaid(business, {{"bsb", "062-001"}, {"account", "11112222"}}, {{"bsb", "083-004"}, {"account", "333444"}});
    const HttpReply file = paymentFile(run, "aba");
    ASSERT_EQ(file.status, 200) << file.body;
    const std::vector<std::string> lines = booktest::crlfRecords(file.body);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 120u) << line;
    EXPECT_EQ(lines[0].substr(0, 1) + lines[1].substr(0, 1) + lines[2].substr(0, 1) + lines[3].substr(0, 1), "0117");
    EXPECT_EQ(lines[1].substr(1, 7), "062-001");
    const std::string net10 = std::string(10 - std::to_string(net).size(), '0') + std::to_string(net);
    EXPECT_EQ(lines[3].substr(1, 7), "999-999");
    EXPECT_EQ(lines[3].substr(20, 10), net10);
    EXPECT_EQ(lines[3].substr(30, 10), net10);
    EXPECT_EQ(lines[3].substr(40, 10), "0000000000");
    EXPECT_EQ(lines[3].substr(74, 6), "000002");
}

/** The sum of the amounts of each transaction of an IIF file (TRNS and SPL lines up to ENDTRNS). */
std::vector<backend::book::Cents> iifTransactionSums(const std::string& file) {
    std::vector<backend::book::Cents> sums;
    for (const std::string& line : booktest::crlfRecords(file)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        if (fields[0] == "TRNS")
            sums.push_back(0);
        if (fields[0] == "TRNS" || fields[0] == "SPL")
            sums.back() += cents(Json::parse(fields[6]));
    }
    return sums;
}

TEST_F(BookFilesTest, QuickBooksAndXeroJournalsBalanceTransactionByTransaction) {
    const std::string business = createBusiness(ontarioBusiness());
    const std::string id = addEmployee(business, {{"name", "Jane Doe"}, {"pay_basis", "salary"}});
    runPayroll(business, "2026-03-13", {{{"employee_id", id}, {"gross_per_period", 2000}}});
    const Json voided = runPayroll(business, "2026-03-27", {{{"employee_id", id}, {"gross_per_period", 2500}}});
    ASSERT_EQ(post("/payroll-run-void", {{"run_id", voided["run"]["id"]}}).status, 200);
    const std::string range = "&from=2026-01-01&to=2026-12-31";

    for (const std::string type : {"journal", "stubs"}) {
        const HttpReply iif =
            get("/payroll-export?business_id=" + business + "&type=" + type + "&format=quickbooks" + range);
        ASSERT_EQ(iif.status, 200) << iif.body;
        EXPECT_EQ(iif.header("Content-Type"), "text/plain; charset=utf-8");
        const auto sums = iifTransactionSums(iif.body);
        EXPECT_EQ(sums.size(), 3u) << type << ": the kept run, the voided one and its reversal";
        for (const backend::book::Cents sum : sums)
            EXPECT_EQ(sum, 0) << type;

        const HttpReply xero =
            get("/payroll-export?business_id=" + business + "&type=" + type + "&format=xero" + range);
        ASSERT_EQ(xero.status, 200) << xero.body;
        EXPECT_EQ(xero.header("Content-Type"), "text/csv; charset=utf-8");
        const core::CsvTable table = core::parseCsv(xero.body);
        ASSERT_GT(table.size(), 1u);
        EXPECT_EQ(table[0][0], "*Narration");
        std::map<std::pair<std::string, std::string>, backend::book::Cents> journals;
        for (std::size_t row = 1; row < table.size(); ++row)
            journals[{table[row][0], table[row][1]}] += cents(Json::parse(table[row][5]));
        EXPECT_EQ(journals.size(), 3u) << type;
        for (const auto& [journal, sum] : journals)
            EXPECT_EQ(sum, 0) << journal.first;
    }
    const HttpReply csv = get("/payroll-export?business_id=" + business + "&type=runs&format=csv" + range);
    EXPECT_EQ(core::parseCsv(csv.body).size(), 4u) << "a header and three runs";
    EXPECT_EQ(get("/payroll-export?business_id=" + business + "&type=payslips&format=csv" + range).status, 400);
    EXPECT_EQ(
        get("/payroll-export?business_id=" + business + "&type=runs&format=csv&from=2026-12-31&to=2026-01-01").status,
        400);
}

} // namespace
