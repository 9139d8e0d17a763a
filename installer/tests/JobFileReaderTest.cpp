#include <gtest/gtest.h>

#include "ErrorRecords.h"
#include "JobFileReader.h"
#include "SystemHelpers.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

struct Parsed {
    bool ok = false;
    JobFile jobs;
    std::vector<std::string> errorLines;
};

Parsed Parse(const std::string& xml) {
    ScopedLog log;
    std::wstring path = TempFolder(L"jobs") + L"\\Install.xml";
    WriteText(path, xml);
    char* ansi = WideToMultiByte(path.c_str());
    Parsed p;
    p.ok = JobFileReader::ParseFile(ansi, &p.jobs);
    delete[] ansi;
    for (const std::string& l : log.Lines())
        if (l.find("[ ERROR ]") != std::string::npos) p.errorLines.push_back(l.substr(l.find("MSG:") + 4));
    return p;
}

std::string Msg(const char* text) { return std::string(text) + " System Error Code:0 Ref str:"; }

TEST(JobFileReader, ReadsEveryKindWithDefaults) {
    Parsed p = Parse(
        "<root><install>"
        "<fileop><file op=\"add\" src=\"$src$\" name=\"a.txt\" dest=\"$bin$\" destname=\"b.txt\" optional=\"1\"/>"
        "<file op=\"removeDir\" dest=\"$bin$\\old\" optional=\"true\"/></fileop>"
        "<regop><reg op=\"addkey\" root=\"hkcu\" path=\"Software\\K\" qumoDir=\"Q\" key=\"n\" value=\"v\" type=\"dword\"/>"
        "<reg op=\"adddir\" root=\"hklm\" path=\"Software\\K\" qumoDir=\"Q\" type=\"DWORD\"/></regop>"
        "<shortcutop><shortcut op=\"add\" target=\"$bin$\\K.exe\" linkFile=\"$desktop$\\K.lnk\" showMode=\"2\" "
        "iconIdx=\"3\" needAppID=\"true\" description=\"K\xc3\xa9\"/>"
        "<shortcut op=\"addDir\" target=\"$startMenu$\\K\" showMode=\"7\" needAppID=\"1\"/></shortcutop>"
        "</install><uninstall><killprocess><process name=\"K.exe\"/></killprocess></uninstall></root>");
    ASSERT_TRUE(p.ok);
    const JobSet& in = p.jobs.install;
    ASSERT_EQ(in.fileJobs.size(), 2u);
    EXPECT_EQ(in.fileJobs[0].op, FILE_OP_ADD);
    EXPECT_EQ(in.fileJobs[0].destname, L"b.txt");
    EXPECT_EQ(in.fileJobs[0].optional, 1);
    EXPECT_EQ(in.fileJobs[1].op, FILE_OP_REMOVE_DIR);
    EXPECT_EQ(in.fileJobs[1].optional, 0);  // a word is not a number
    ASSERT_EQ(in.regJobs.size(), 2u);
    EXPECT_EQ(in.regJobs[0].type, REG_TYPE_DWORD);
    EXPECT_EQ(in.regJobs[0].root, REG_ROOT_HKCU);
    EXPECT_EQ(in.regJobs[1].type, REG_TYPE_STRING);  // "DWORD" is no keyword
    EXPECT_EQ(in.regJobs[1].root, REG_ROOT_HKLM);
    ASSERT_EQ(in.shortCutJobs.size(), 2u);
    EXPECT_EQ(in.shortCutJobs[0].showMode, 1);
    EXPECT_EQ(in.shortCutJobs[0].iconIdx, 3);
    EXPECT_FALSE(in.shortCutJobs[0].needAppID);
    EXPECT_EQ(in.shortCutJobs[0].description, L"K\u00e9");
    EXPECT_EQ(in.shortCutJobs[1].op, SC_OP_ADD_DIR);
    EXPECT_EQ(in.shortCutJobs[1].showMode, 7);
    EXPECT_TRUE(in.shortCutJobs[1].needAppID);
    ASSERT_EQ(p.jobs.uninstall.processes.size(), 1u);
    EXPECT_EQ(p.jobs.uninstall.processes[0], L"K.exe");
    EXPECT_TRUE(p.errorLines.empty());
}

TEST(JobFileReader, SectionResultIsItsLastListAndBadJobsAreSkipped) {
    const char* badFile = "<fileop><file op=\"add\" dest=\"x\"/><file op=\"Add\" src=\"s\" name=\"n\" dest=\"d\"/>"
                          "<file op=\"addDir\" dest=\"d\"/></fileop>";
    const char* goodReg = "<regop><reg op=\"adddir\" root=\"hkcu\" path=\"Software\\K\" qumoDir=\"Q\"/></regop>";
    const char* badReg = "<regop><reg op=\"adddir\" root=\"hkxx\" path=\"P\" qumoDir=\"Q\"/></regop>";
    const char* goodFile = "<fileop><file op=\"addDir\" dest=\"d\"/></fileop>";

    Parsed p = Parse(std::string("<r><install>") + badFile + goodReg + "</install></r>");
    EXPECT_TRUE(p.ok);
    ASSERT_EQ(p.jobs.install.fileJobs.size(), 1u);
    EXPECT_EQ(p.errorLines, (std::vector<std::string>{
                                Msg("Failed to parse file job"), Msg("File job op is unknown"),
                                Msg("Failed to parse file job"), Msg("Failed to parse file jobs for install")}));

    for (std::string order : {std::string(goodFile) + badReg, std::string(badReg) + goodFile}) {
        Parsed q = Parse("<r><install>" + order + "</install></r>");
        EXPECT_FALSE(q.ok);
        ASSERT_FALSE(q.errorLines.empty());
        EXPECT_EQ(q.errorLines.back(), Msg("Fail to parse install job"));
        EXPECT_EQ(q.jobs.install.fileJobs.size(), 1u);
    }
}

TEST(JobFileReader, MalformedInputTable) {
    struct Case {
        const char* xml;
        bool ok;
        const char* lastError;  // null: none
    } cases[] = {
        {"<r><other/></r>", true, nullptr},
        {"<r><install><fileop><file op=\"add\"", false, "File cannot be parsed"},
        {"", false, "File cannot be parsed"},
        {"<r><install><fileop><file dest=\"d\"/></fileop></install></r>", false, "Fail to parse install job"},
        {"<r><uninstall><killprocess><process/></killprocess></uninstall></r>", false, "Fail to parse Uninstall job"},
        {"<r><install><regop><reg op=\"addkey\" root=\"hkcu\" path=\"P\"/></regop></install></r>", false,
         "Fail to parse install job"},
        {"<r><install><regop><reg op=\"change\" root=\"hkcu\" path=\"P\" qumoDir=\"Q\"/></regop></install></r>",
         false, "Fail to parse install job"},
        {"<r><install><shortcutop><shortcut op=\"add\"/></shortcutop></install></r>", false,
         "Fail to parse install job"},
        {"<r><install><shortcutop><shortcut op=\"pin\" target=\"t\"/></shortcutop></install></r>", false,
         "Fail to parse install job"},
        // Only the first fileop of a section is read.
        {"<r><install><fileop><file op=\"addDir\" dest=\"a\"/></fileop><fileop><file/></fileop></install></r>", true,
         nullptr},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.xml);
        EXPECT_EQ(p.ok, c.ok) << c.xml;
        if (c.lastError) {
            ASSERT_FALSE(p.errorLines.empty()) << c.xml;
            EXPECT_EQ(p.errorLines.back(), Msg(c.lastError)) << c.xml;
        } else {
            EXPECT_TRUE(p.errorLines.empty()) << c.xml;
        }
    }
    ClearErrorRecords();
}

}  // namespace
