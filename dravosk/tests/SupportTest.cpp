// Settings-file access, the executable image reader and the logging framework.
#include <gtest/gtest.h>

#include <fstream>

#include "HostTestHelpers.h"
#include "TestPaths.h"
#include "support/FileHandler.h"
#include "support/HostSettings.h"
#include "support/IniFile.h"
#include "support/LogFormatters.h"
#include "support/LoggerWrapper.h"
#include "support/PeImage.h"

namespace {

std::string Slurp(const std::wstring& path) {
    std::string bytes;
    vqtest::ReadFileBytes(path, &bytes);
    return bytes;
}

TEST(IniFile, ReadsWithDefaultsAndTrimsOnlySpaces) {
    std::wstring path = dvktest::TempDir(L"ini") + L"a.ini";
    ASSERT_TRUE(vqtest::WriteFileBytes(path,
        "[AS]\r\nempty=\r\nrect=  1,2,3,4  \r\ntabs=\t5\t\r\nspaces=   \r\nnum=42\r\nlong=" + std::string(300, 'x') +
            "\r\n"));
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(L"AS", L"empty", L"dflt"), L"dflt");
    EXPECT_EQ(ini.ReadString(L"AS", L"absent", L"dflt"), L"dflt");
    EXPECT_EQ(ini.ReadString(L"AS", L"rect", L""), L"1,2,3,4");
    EXPECT_EQ(ini.ReadString(L"AS", L"long", L"").size(), 255u);
    EXPECT_EQ(ini.ReadInt(L"AS", L"num", 7), 42);
    EXPECT_EQ(ini.ReadInt(L"AS", L"absent", 7), 7);
    EXPECT_EQ(IniFile(L"C:\\no\\such.ini").ReadInt(L"AS", L"num", 3), 3);
    ASSERT_TRUE(ini.WriteInt(L"AS", L"written", -12));
    EXPECT_EQ(ini.ReadInt(L"AS", L"written", 0), -12);
}

std::wstring WriteImage(const std::string& bytes) {
    std::wstring path = dvktest::TempDir(L"pe") + L"img.dll";
    vqtest::WriteFileBytes(path, bytes);
    return path;
}

TEST(PeImage, RejectsTinyAndMalformedFiles) {
    PeImage image;
    EXPECT_FALSE(image.OpenChecked(nullptr));
    EXPECT_FALSE(image.OpenChecked(L""));
    std::string tiny(63, 0);
    tiny[0] = 'M';
    tiny[1] = 'Z';
    EXPECT_FALSE(image.OpenChecked(WriteImage(tiny).c_str()));
    // 64 bytes, valid DOS signature, NT headers claimed at 64: they do not fit.
    std::string headerOnly(64, 0);
    headerOnly[0] = 'M';
    headerOnly[1] = 'Z';
    headerOnly[60] = 64;
    EXPECT_FALSE(image.OpenChecked(WriteImage(headerOnly).c_str()));
    EXPECT_FALSE(image.OpenChecked(L"C:\\no\\such.dll"));
}

TEST(PeImage, ReadsImportsOfA64BitProgram) {
    PeImage image;
    ASSERT_TRUE(image.OpenChecked((vqtest::ExeDir() + L"Dravosk.exe").c_str()));
    EXPECT_EQ(image.Is64Bit(), sizeof(void*) == 8);
    EXPECT_FALSE(image.GetDataDirectory(15, nullptr, nullptr));
    const IMAGE_IMPORT_DESCRIPTOR* d = image.GetImportDescriptors();
    ASSERT_NE(d, nullptr);
    bool crostel = false;
    for (; d->Name; ++d) {
        const char* name = reinterpret_cast<const char*>(image.RvaToPointer(d->Name));
        ASSERT_NE(name, nullptr);
        if (_stricmp(name, "Crostel.dll") == 0) crostel = true;
    }
    EXPECT_TRUE(crostel);
    EXPECT_EQ(image.RvaToOffset(0x7FFFFFF0), 0u);
    EXPECT_EQ(image.RvaToPointer(0x7FFFFFF0), nullptr);
}

TEST(LogFramework, LevelNamesAndLineLayout) {
    Formatter f;
    const struct { LogLevel level; const char* name; } names[] = {
        {0, "DEBUG"}, {1, "INFO"}, {2, "VERBOSE"}, {3, "WARING"}, {4, "ERROR"},
        {5, "FATAL"}, {-1, ""},   {6, "UNKNOWN"}, {-2, "UNKNOWN"}};
    for (const auto& n : names) EXPECT_EQ(f.LevelName(n.level), n.name) << n.level;

    std::string msg = "hello";
    TextFormatter plain(false);
    std::string line = plain.Format(LogRecord(msg));
    EXPECT_EQ(std::count(line.begin(), line.end(), '['), 2);
    EXPECT_EQ(line.substr(line.size() - 8), " hello\r\n");
    TextFormatter withPid(true);
    std::string labelled = withPid.Format(LogRecord(msg, 1, "cap"));
    EXPECT_EQ(std::count(labelled.begin(), labelled.end(), '['), 4);
    EXPECT_NE(labelled.find("] [cap] hello"), std::string::npos);
}

class RecordingPlugin : public ILogPlugin {
public:
    void Write(const std::string& text, LogLevel level) override { lines.push_back({text, level}); }
    std::vector<std::pair<std::string, LogLevel>> lines;
};

TEST(LogFramework, HostLoggerHasOneSilentConsoleHandlerAndPluginGetsBareText) {
    dvk_logger host;
    host.Init();
    ASSERT_TRUE(host.IsInitialized());
    EXPECT_EQ(host.GetLogger()->HandlerCount(), 1u);
    EXPECT_TRUE(host.GetLogger()->Init(&host));  // again: nothing new
    EXPECT_EQ(host.GetLogger()->HandlerCount(), 1u);
    host.GetLogger()->Write("raw");

    RecordingPlugin plugin;
    dvk_logger withPlugin;
    withPlugin.plugin = &plugin;
    withPlugin.Init();
    std::string msg = "record";
    withPlugin.GetLogger()->Log(LogRecord(msg, 3, "lbl"));
    withPlugin.GetLogger()->Write("raw");
    ASSERT_EQ(plugin.lines.size(), 2u);
    EXPECT_EQ(plugin.lines[0].first, "record");
    EXPECT_EQ(plugin.lines[0].second, 3);
    EXPECT_EQ(plugin.lines[1].second, -1);
    withPlugin.Uninit();
    withPlugin.GetLogger()->Write("dropped");
    EXPECT_EQ(plugin.lines.size(), 2u);

    Logger bare;
    EXPECT_FALSE(bare.Init(nullptr));
    LoggerWrapper noHandlers;  // answers no to every handler
    noHandlers.Init();
    EXPECT_FALSE(noHandlers.IsInitialized());
}

class FileLog : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = dvktest::TempDir(L"log");
        CreateDirectoryW((user_ + L"data").c_str(), nullptr);
        GetHostSettings().Init(L"Dravosk.exe", L"C:\\x\\Dravosk.exe", user_.substr(0, user_.size() - 1));
        config_.directory = user_.substr(0, user_.size() - 1);
        config_.baseName = L"capture";
        config_.extension = L"log";
        config_.maxSize = 10;
        config_.fileCount = 3;
        config_.rotate = true;
    }
    std::wstring File(int n) const {
        return n == 0 ? user_ + L"capture.log" : user_ + L"capture-" + std::to_wstring(n) + L".log";
    }
    std::wstring user_;
    LogFileConfig config_;
};

TEST_F(FileLog, NewRunMovesToTheNextNumberAndWrapsToZero) {
    GetHostSettings().WriteLogIndex(L"capture", 2);
    FileHandler h(config_);
    ASSERT_TRUE(h.IsOpen());
    EXPECT_EQ(GetHostSettings().ReadLogIndex(L"capture"), 0);
    EXPECT_EQ(h.BuildPath(2), File(2));
    h.Output("0123456789", 1);  // exactly full: no rotation yet
    EXPECT_EQ(Slurp(File(0)), "0123456789");
    h.Output("a", 1);  // the next byte rotates
    EXPECT_EQ(Slurp(File(1)), "a");
    EXPECT_EQ(GetHostSettings().ReadLogIndex(L"capture"), 1);
}

TEST_F(FileLog, AppendContinuesUntilTheFileIsFull) {
    config_.append = true;
    ASSERT_TRUE(vqtest::WriteFileBytes(File(0), "0123456789"));
    FileHandler h(config_);
    ASSERT_TRUE(h.IsOpen());
    EXPECT_EQ(GetHostSettings().ReadLogIndex(L"capture"), 1);
    EXPECT_EQ(h.CurrentSize(), 0);
    h.Output("xy", 1);
    EXPECT_EQ(Slurp(File(1)), "xy");
}

TEST_F(FileLog, SingleFilePadsWithSpacesAndStartsOver) {
    config_.fileCount = 1;
    FileHandler h(config_);
    h.Output("12345678", 1);
    h.Output("abc", 1);
    EXPECT_EQ(Slurp(File(0)), "abc45678  ");
    EXPECT_EQ(h.BuildPath(2), File(0));  // never numbered
    h.Output(std::string(25, 'z'), 1);   // longer than the file: no negative padding
    EXPECT_EQ(Slurp(File(0)).size(), 25u);
}

TEST_F(FileLog, EmptyBaseNameOrOverlongNameOpensNothing) {
    config_.baseName.clear();
    FileHandler none(config_);
    EXPECT_FALSE(none.IsOpen());
    none.Output("dropped", 1);
    config_.baseName = std::wstring(300, L'n');
    FileHandler overlong(config_);
    EXPECT_FALSE(overlong.IsOpen());
}

}  // namespace
