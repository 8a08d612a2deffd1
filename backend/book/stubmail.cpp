#include "stubmail.h"

#include "backend/book/bookerror.h"
#include "core/payroll/stubrows.h"

namespace backend::book {
namespace {

const core::Json& lineOf(const BookRun& run, const std::string& employeeId) {
    for (const core::Json& line : run.lines) {
        if (textAt(line, "employee_id") == employeeId)
            return line;
    }
    throw BookError(404, "This employee is not in this run.");
}

// A line break in a header would let a business name add headers of its own.
std::string headerText(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    }
    return text;
}

// Laid out as the app's plain text: "label: value" rows, a blank line before each section.
std::string stubText(const std::vector<core::StubRow>& rows) {
    std::string text;
    bool inNameBlock = true;
    for (const core::StubRow& row : rows) {
        if (row.kind == core::StubRow::Kind::name || row.kind == core::StubRow::Kind::caption) {
            text += row.label + "\n";
            continue;
        }
        if (inNameBlock || row.kind == core::StubRow::Kind::heading)
            text += "\n";
        inNameBlock = false;
        text += row.kind == core::StubRow::Kind::heading ? row.label + "\n" : row.label + ": " + row.value + "\n";
    }
    return text;
}

} // namespace

StubMail stubMail(const StubMailInput& input) {
    const core::Json& line = lineOf(input.run, textAt(input.employee, "id"));
    if (textAt(input.run.run, "status") == "voided")
        throw BookError(409, "This run was voided, so its pay stubs are not emailed.");
    const std::string to = textAt(input.employee, "email");
    if (to.empty())
        throw BookError(400, textAt(input.employee, "name") +
                                 " has no email address for pay stubs. Add one in Edit employee.");
    return {
        to,
        headerText("Pay stub · " + textAt(input.business, "name") + " · pay date " + textAt(input.run.run, "pay_date")),
        stubText(core::payStubRows(line))};
}

} // namespace backend::book
