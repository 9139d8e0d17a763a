#include <gtest/gtest.h>

#include "HostTestHelpers.h"
#include "TestPaths.h"
#include "support/HostSettings.h"
#include "support/IniFile.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = dvktest::TempDir(L"set");
        CreateDirectoryW((user_ + L"data").c_str(), nullptr);
        ini_ = user_ + L"data\\Kovrano.ini";
    }
    void Load() { GetHostSettings().Init(L"Dravosk.exe", L"C:\\x\\Dravosk.exe", user_.substr(0, user_.size() - 1)); }
    std::wstring user_, ini_;
};

TEST_F(Settings, ReadsSectionASUnderTheUserPath) {
    IniFile ini(ini_);
    ini.WriteString(L"AS", L"lastsharerect", L"100,50,800,600");
    ini.WriteString(L"AS", L"mouserate", L"-1");
    ini.WriteString(L"AS", L"dumpimg", L"2");
    Load();
    HostSettings& s = GetHostSettings();
    EXPECT_EQ(s.IniPath(), ini_);
    EXPECT_EQ(s.GetMouseRate(), 50);
    EXPECT_TRUE(s.IsDumpImageOn());
    int l, t, w, h;
    s.GetLastShareRect(&l, &t, &w, &h);
    EXPECT_EQ(l, 100);
    EXPECT_EQ(t, 50);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    s.SaveLastShareRect(100, 50, 800, 600);
    EXPECT_EQ(ini.ReadString(L"AS", L"lastsharerect", L""), L"100,50,800,600");
    EXPECT_EQ(s.Timestamp().size(), 17u);
    ASSERT_NE(s.Logger(), nullptr);
}

TEST_F(Settings, MissingKeysAndShortRectanglesReadAsZero) {
    IniFile(ini_).WriteString(L"AS", L"lastsharerect", L"1,2,3");
    Load();
    HostSettings& s = GetHostSettings();
    EXPECT_EQ(s.GetMouseRate(), 0);
    EXPECT_FALSE(s.IsDumpImageOn());
    int l, t, w, h;
    s.GetLastShareRect(&l, &t, &w, &h);
    EXPECT_EQ(l | t | w | h, 0);
}

TEST_F(Settings, LogIndexesIgnoreEmptyNamesAndNegatives) {
    Load();
    HostSettings& s = GetHostSettings();
    s.WriteLogIndex(L"cap", -3);
    EXPECT_EQ(s.ReadLogIndex(L"cap"), 0);
    s.WriteLogIndex(L"cap", 4);
    EXPECT_EQ(s.ReadLogIndex(L"cap"), 4);
    EXPECT_EQ(IniFile(ini_).ReadInt(L"AS", L"cap_logIndex", 0), 4);
    IniFile(ini_).WriteString(L"AS", L"neg_logIndex", L"-7");
    EXPECT_EQ(s.ReadLogIndex(L"neg"), 0);
    EXPECT_EQ(s.ReadLogIndex(L""), 0);
}

}  // namespace
