#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ManagerFixture.h"
#include "RecordingShell.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "TempFolder.h"
#include "managers/CRecordingControlUIManager.h"
#include "registry/PTUIAccessors.h"
#include "utils/WindowsVersion.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

void Touch(const std::wstring& path) { ASSERT_TRUE(TouchFile(path)); }

class RecordingTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        host.MutableData().user.id = L"rec-user";
    }
    IRecordControlUIManager& Manager() { return *GetRecordingControlUIManager(); }
    void AddRecording(int64_t id, const std::wstring& path) {
        host.MutableData().recordings.push_back({id, path.c_str()});
    }
};

// The transcoder must exist next to the host program for it to start.
class TranscoderProgram {
public:
    TranscoderProgram() : path_(std::wstring(GetExeDirectory().c_str()) + L"Corvane.exe") { Touch(path_); }
    ~TranscoderProgram() { DeleteFileW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

TEST_F(RecordingTest, TranscoderCommandLineHasTheSwitchTheUserAndTheQuotedDecodedPath) {
    AddRecording(9001, L"C:\\My%20Recordings\\Design%20review");
    AddRecording(0, L"C:\\Unsaved");
    TranscoderProgram program;
    struct Case {
        int64_t id;
        int play;
        const wchar_t* parameters;
    };
    const Case cases[] = {
        {9001, 1, L" --play --userid=rec-user --path=\"C:\\My Recordings\\Design review\""},
        {9001, 0, L" --userid=rec-user --path=\"C:\\My Recordings\\Design review\""},
        {0, 1, L" --play --path=\"C:\\Unsaved\""},  // no user id for recording 0
        {77, 0, L" --userid=rec-user --path=\"\""},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        EXPECT_TRUE(Manager().LaunchTranscoder(c.id, c.play));
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0], L"open|" + program.Path() + L"|" + c.parameters);
    }
    RecordingShell shell;
    host.SetServiceAvailable(HostService::CurrentUserProfile, false);
    EXPECT_FALSE(Manager().LaunchTranscoder(9001, 1));
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(RecordingTest, WithoutTheTranscoderProgramNothingStarts) {
    AddRecording(9001, L"C:\\r");
    RecordingShell shell;
    EXPECT_FALSE(Manager().LaunchTranscoder(9001, 0));
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(RecordingTest, LastRecordItemIsKeptPerUserInTranscodingIni) {
    const std::wstring file = CRecordingControlUIManager::GetTranscodingIniPath().c_str();
    ASSERT_FALSE(file.empty());
    WritePrivateProfileStringW(L"rec-user", nullptr, nullptr, file.c_str());
    WideText id;
    EXPECT_FALSE(Manager().GetLastRecordItemId(id));
    EXPECT_NE(Manager().SetLastRecordItemId(L"9001"), 0);
    EXPECT_TRUE(Manager().GetLastRecordItemId(id));
    EXPECT_EQ(id, L"9001");
    wchar_t stored[64] = {};
    GetPrivateProfileStringW(L"rec-user", L"RecordItemID", L"", stored, 64, file.c_str());
    EXPECT_STREQ(stored, L"9001");
    // Another user's section is its own.
    host.MutableData().user.id = L"rec-other";
    EXPECT_FALSE(Manager().GetLastRecordItemId(id));
    // Without a signed-in user nothing is read or written.
    host.MutableData().user.id = L"";
    EXPECT_FALSE(Manager().GetLastRecordItemId(id));
    EXPECT_EQ(Manager().SetLastRecordItemId(L"1"), 0);
    WritePrivateProfileStringW(L"rec-user", nullptr, nullptr, file.c_str());
}

TEST_F(RecordingTest, UnconvertedRecordingNeedsBothMarksInEveryFolder) {
    const std::wstring a = AbsoluteTempDir(L"rec a"), b = AbsoluteTempDir(L"rec b");
    for (const std::wstring& folder : {a, b}) {
        Touch(folder + L"double_click_to_convert_01.kovrano");
        Touch(folder + L"double_click_to_convert_02.kovrano");
    }
    AddRecording(1, a + L"; ;" + b.substr(0, b.size() - 1));  // a; ;b, the last without a backslash
    AddRecording(2, L" ; ");
    EXPECT_TRUE(Manager().IsUnconvertedRecording(1));
    EXPECT_FALSE(Manager().IsUnconvertedRecording(2));
    EXPECT_FALSE(Manager().IsUnconvertedRecording(3));
    DeleteFileW((b + L"double_click_to_convert_02.kovrano").c_str());
    EXPECT_FALSE(Manager().IsUnconvertedRecording(1));
}

TEST_F(RecordingTest, AudioAndFoldersOpenOnlyWhatExistsAndIsSafe) {
    const std::wstring withAudio = AbsoluteTempDir(L"rec audio"), without = AbsoluteTempDir(L"rec none");
    Touch(withAudio + L"audio1.m4a");
    Touch(without + L"video.mp4");
    AddRecording(1, withAudio);
    AddRecording(2, without);
    RecordingShell shell;
    EXPECT_TRUE(Manager().OpenRecordingAudio(1));
    EXPECT_FALSE(Manager().OpenRecordingAudio(2));
    EXPECT_FALSE(Manager().OpenRecordingAudio(3));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|" + withAudio + L"audio1.m4a|");
    shell.calls.clear();
    Touch(without + L"setup.exe");
    EXPECT_EQ(Manager().OpenRecordingFolder(L"2"), 1);  // the service makes recording 2's folder
    EXPECT_EQ(Manager().OpenRecordingFolder((without + L"setup.exe").c_str()), 0);
    EXPECT_FALSE(Manager().OpenPath((without + L"setup.exe").c_str()));
    EXPECT_TRUE(Manager().OpenPath((without + L"video.mp4").c_str()));
    EXPECT_EQ(shell.calls, (std::vector<std::wstring>{L"open|" + without + L"|", L"open|" + without + L"video.mp4|"}));
    host.SetServiceAvailable(HostService::MeetingService, false);
    EXPECT_EQ(Manager().OpenRecordingFolder(L"2"), 0);
}

using RecordingWithMeetingProcess = StartedModule;

TEST_F(RecordingWithMeetingProcess, PathsAreCheckedDecodedByTheMeetingProcess) {
    IRecordControlUIManager* recording = GetRecordingControlUIManager();
    ASSERT_NE(recording, nullptr);
    env.Conf().recordingAnswer = 3;
    env.Conf().recordingValue = 11;
    EXPECT_EQ(recording->CheckRecordingPathWithMeetingProcess(L"C:\\A%20B\\Z%C3%BCrich"), 3);
    EXPECT_EQ(recording->QueryRecordingPathWithMeetingProcess(L"C:\\A%20B\\Zürich"), 11);
    EXPECT_EQ(env.Log().ArgsOf("ConfMgr.Recording.CheckRecordingPath", 0), L"C:\\A B\\Zürich");
    EXPECT_EQ(env.Log().ArgsOf("ConfMgr.Recording.CheckRecordingPath", 1), L"C:\\A B\\Zürich");
    env.Conf().SetRecordingObjectAvailable(false);
    EXPECT_EQ(recording->CheckRecordingPathWithMeetingProcess(L"C:\\A"), 0);
    EXPECT_EQ(recording->QueryRecordingPathWithMeetingProcess(L"C:\\A"), 0);
}

}  // namespace
