#pragma once

// The small book of tests/backend/book/data: a Canadian, an Australian and a United States business,
// runs in two years, a voided run with its reversal, hourly and salaried lines, figures worked by hand.

#include "backend/book/records.h"
#include "bookfixtures.h"
#include "core/json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace booktest {

struct Book {
    core::Json business;
    core::Json employees;
    std::vector<backend::book::BookRun> runs;
    core::Json ledger;
    core::Json rates;
};

inline Book loadBook(const std::string& file) {
    std::ifstream in(std::string(BOOK_TEST_DATA) + "/" + file);
    if (!in)
        throw std::runtime_error("missing fixture " + file);
    std::stringstream text;
    text << in.rdbuf();
    const core::Json json = core::Json::parse(text.str());
    Book book{
        json.at("business"), json.at("employees"), {}, json.at("ledger"), json.value("rates", core::Json::object())};
    for (const core::Json& run : json.at("runs"))
        book.runs.push_back({run.at("run"), run.at("lines")});
    return book;
}

inline const backend::book::BookRun& runWithId(const Book& book, const std::string& id) {
    for (const backend::book::BookRun& run : book.runs) {
        if (run.run.at("id") == id)
            return run;
    }
    throw std::runtime_error("no run " + id);
}

inline const core::Json& employeeWithId(const Book& book, const std::string& id) {
    for (const core::Json& employee : book.employees) {
        if (employee.at("id") == id)
            return employee;
    }
    throw std::runtime_error("no employee " + id);
}

} // namespace booktest
