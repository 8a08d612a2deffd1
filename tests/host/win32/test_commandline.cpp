#include "commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::wstring commandLine;
    std::vector<std::string> arguments;
};

const std::wstring loneHigh(1, wchar_t(0xD800));
const std::wstring loneLow(1, wchar_t(0xDC00));

const CommandLineCase cases[] = {
    {"program only", L"CorvantaAPI.exe", {}},
    {"ascii", L"C:\\Apps\\CorvantaAPI.exe --verbose input.csv", {"--verbose", "input.csv"}},
    {"accents", L"CorvantaAPI.exe café Zürich Montréal", {"café", "Zürich", "Montréal"}},
    {"cjk", L"CorvantaAPI.exe 東京 税金", {"東京", "税金"}},
    {"emoji (a surrogate pair)", L"CorvantaAPI.exe 😀 a🧾b", {"😀", "a🧾b"}},
    {"empty", L"CorvantaAPI.exe \"\" x", {"", "x"}},
    {"quoted with spaces",
     L"\"C:\\Program Files\\CorvantaAPI\\CorvantaAPI.exe\" \"two words\" plain",
     {"two words", "plain"}},
    {"backslashes and quotes", L"CorvantaAPI.exe \"a\\\"b\" c\\\\d \"e\\\\\"", {"a\"b", "c\\\\d", "e\\"}},
    {"lone high surrogate", L"CorvantaAPI.exe a " + loneHigh + L"x b", {"a", "", "b"}},
    {"lone low surrogate", L"CorvantaAPI.exe " + loneLow + L" ok", {"", "ok"}},
};

TEST(EntryArguments, SplitTheWindowsWayAndConvertToUtf8) {
    for (const CommandLineCase& c : cases)
        EXPECT_EQ(winhost::entryArguments(c.commandLine.c_str()), c.arguments) << c.name;
}

} // namespace
