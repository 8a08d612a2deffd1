// The test program carries the host's resource script and manifest, as CorvantaAPI.exe does.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

std::vector<BYTE> versionRecord() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> record(GetFileVersionInfoSizeW(path, nullptr));
    if (record.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(record.size()), record.data()))
        record.clear();
    return record;
}

std::wstring versionString(std::vector<BYTE>& record, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(record.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        return L"(missing)";
    return std::wstring(value, length ? length - 1 : 0);
}

std::string dotted(DWORD high, DWORD low) {
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned{HIWORD(high)}, unsigned{LOWORD(high)},
                  unsigned{HIWORD(low)}, unsigned{LOWORD(low)});
    return text;
}

TEST(Resources, IconOneHundredAndOneHoldsTheEightSizes) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(nullptr, found)));
    std::vector<int> sizes;
    for (WORD i = 0; i < group->count; ++i) {
        const IconGroupEntry& entry = group->entries[i];
        EXPECT_EQ(entry.width, entry.height);
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    const HICON large = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), IMAGE_ICON, 256, 256, LR_DEFAULTCOLOR));
    EXPECT_NE(large, nullptr);
    DestroyIcon(large);
}

TEST(Resources, VersionRecordNamesTheProgram) {
    std::vector<BYTE> record = versionRecord();
    ASSERT_FALSE(record.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS), CORVANTA_VERSION_RECORD);
    EXPECT_EQ(dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS), CORVANTA_VERSION_RECORD);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"InternalName"})
        EXPECT_EQ(versionString(record, name), L"CorvantaAPI") << name;
    EXPECT_EQ(versionString(record, L"FileVersion"), CORVANTA_VERSION_TEXT);
    EXPECT_EQ(versionString(record, L"ProductVersion"), CORVANTA_VERSION_TEXT);
}

std::wstring windowsSetting(const wchar_t* schema, const wchar_t* name) {
    wchar_t value[64];
    SIZE_T length = 0;
    if (!QueryActCtxSettingsW(0, nullptr, schema, name, value, 64, &length))
        return L"(missing)";
    return value;
}

TEST(Resources, ManifestMakesTheProcessPerMonitorDpiAware) {
    EXPECT_EQ(windowsSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2");
    // Wine tells per-monitor awareness from the rest, though not its second version.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(Resources, ManifestMakesUtf8TheProcessCodePage) {
    EXPECT_EQ(GetACP(), UINT(CP_UTF8));
}

TEST(Resources, ManifestRunsAtTheInvokersLevel) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    ASSERT_TRUE(
        QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext, &level, sizeof(level), nullptr));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_FALSE(level.UiAccess);
}

} // namespace
