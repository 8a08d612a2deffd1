#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace booktest {

/** The records of a bank or accounting file, each of which must end with CRLF. */
inline std::vector<std::string> crlfRecords(const std::string& file) {
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every record ends with CRLF";
        if (end == std::string::npos)
            break;
        records.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    return records;
}

} // namespace booktest
