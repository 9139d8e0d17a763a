// Voice message rows in a real list with their list helper: download, play,
// the waves, stop, the end of playback, and a voice file gone missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "chat/messages/renderers/CVoiceMsgItemUI.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/tests/MessageMenuFixture.h"
#include "chat/services/CChatUIManager.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostConfMgr.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class VoiceRow : public chattest::MessageMenuFixture {
protected:
    void SetUp() override {
        MessageMenuFixture::SetUp();
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        soundPath = std::wstring(folder) + L"vq-voice-row.wav";
        std::ofstream(std::string(soundPath.begin(), soundPath.end()), std::ios::binary) << "RIFF";
    }
    void TearDown() override {
        MessageMenuFixture::TearDown();
        ::DeleteFileW(soundPath.c_str());
    }
    // A voice message of Ben's, `seconds` long, its sound at `path`.
    CVoiceMsgItemUI* BuildVoice(const wchar_t* id, int seconds, const std::wstring& path, int fetched) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = sampleids::kBen;
        m.senderJid = sampleids::kBen;
        m.time = Cmm::Time::MM_Now() / 1000 - 60;
        m.type = 2;
        m.voiceValue = seconds;
        m.localPath = path.c_str();
        m.transferFlag = fetched;
        M().AddIncomingMessage(m);
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id));
        record.sessionId = sampleids::kBen;
        auto* row = dynamic_cast<CVoiceMsgItemUI*>(handler.AddMessage(record, list, false));
        host->Layout();
        return row;
    }
    DuiLib::CControlUI* Find(CVoiceMsgItemUI* row, const wchar_t* name) {
        return static_cast<DuiLib::CContainerUI*>(row)->FindSubControl(name);
    }
    void ClickPlay(CVoiceMsgItemUI* row) { host->Click(Middle(Find(row, L"btn_playvoice"))); }
    // The list told that the message changed (MessageUpdated).
    void Updated(const wchar_t* id) {
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id));
        record.sessionId = sampleids::kBen;
        SendRecord<NotifyCode::MessageUpdated>(record);
    }
    bool Waiting(CVoiceMsgItemUI* row) { return Find(row, L"gif_waitingdownload")->IsVisible(); }
    std::wstring ButtonImage(CVoiceMsgItemUI* row) {
        return static_cast<DuiLib::CButtonUI*>(Find(row, L"btn_playvoice"))->GetNormalImage();
    }

    std::wstring soundPath;
};

// Not fetched yet: a click downloads first (waiting), the file's arrival
// plays it (waves every timer tick), a click stops it.
TEST_F(VoiceRow, DownloadThenPlayThenStop) {
    CVoiceMsgItemUI* row = BuildVoice(L"v1", 7, soundPath, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::wstring((LoadResString(2644) + L" 7\"").c_str()),
              std::wstring(Find(row, L"lb_voicemsg")->GetText().GetData()));
    EXPECT_FALSE(row->IsVoiceFileReady());
    ASSERT_NE(row->GetAvatar(), nullptr);
    EXPECT_EQ(Text(sampleids::kBen), row->GetAvatar()->GetUserId());

    ClickPlay(row);
    EXPECT_EQ(1, env.Log().Count("Session.DownloadVoice"));
    EXPECT_TRUE(row->IsPlayRequested());
    EXPECT_TRUE(Waiting(row));
    EXPECT_NE(std::wstring::npos, ButtonImage(row).find(L"btn_VoiceMessagePlay_normal.png"));

    Updated(L"v1");
    EXPECT_TRUE(row->IsVoiceFileReady());
    EXPECT_FALSE(Waiting(row));
    EXPECT_EQ(soundPath, env.Log().ArgsOf("ConfMgr.AudioPlayer.PlayFile"));
    EXPECT_NE(std::wstring::npos, ButtonImage(row).find(L"btn_StopVoiceMessage_normal.png"));
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        host->pm.FireTimer(row, CVoiceMsgItemUI::kWaveTimer);
        frames.push_back(row->GetWaveFrame());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), frames);
    // Another update of the message while it plays does not start it over.
    Updated(L"v1");
    EXPECT_EQ(1, env.Log().Count("ConfMgr.AudioPlayer.PlayFile"));
    EXPECT_TRUE(row->IsPlayRequested());
    EXPECT_NE(std::wstring::npos, ButtonImage(row).find(L"btn_StopVoiceMessage_normal.png"));

    ClickPlay(row);
    EXPECT_EQ(1, env.Log().Count("ConfMgr.AudioPlayer.StopPlayback"));
    EXPECT_FALSE(row->IsPlayRequested());
    EXPECT_EQ(0, row->GetWaveFrame());
    EXPECT_NE(std::wstring::npos, ButtonImage(row).find(L"btn_VoiceMessagePlay_normal.png"));
}

// A click while the file is still coming drops the wish without asking the
// list; the file arriving later then plays nothing.
TEST_F(VoiceRow, AClickWhileWaitingCancelsWithoutTheSink) {
    CVoiceMsgItemUI* row = BuildVoice(L"v2", 3, soundPath, 0);
    ASSERT_NE(row, nullptr);
    ClickPlay(row);
    ASSERT_TRUE(row->IsPlayRequested());
    env.Log().Clear();
    ClickPlay(row);
    EXPECT_FALSE(row->IsPlayRequested());
    EXPECT_FALSE(Waiting(row));
    EXPECT_EQ(0, env.Log().Count("Session.DownloadVoice"));
    EXPECT_EQ(0, env.Log().Count("ConfMgr.AudioPlayer.StopPlayback"));
    Updated(L"v2");
    EXPECT_EQ(0, env.Log().Count("ConfMgr.AudioPlayer.PlayFile"));
}

// A stop the player refuses leaves the row playing; the end of playback
// (VoiceStopped) brings it back to idle.
TEST_F(VoiceRow, RefusedStopKeepsPlayingAndTheEndResetsTheRow) {
    CVoiceMsgItemUI* row = BuildVoice(L"v3", 3, soundPath, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsVoiceFileReady());
    ClickPlay(row);
    ASSERT_TRUE(row->IsPlayRequested());
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_NE(chat, nullptr);
    const int playing = chat->voicePlayId;
    chat->voicePlayId = playing + 100;  // the player knows no such play: it refuses
    ClickPlay(row);
    EXPECT_TRUE(row->IsPlayRequested());
    chat->voicePlayId = playing;

    Text sessionId = sampleids::kBen, messageId = L"v3";
    SendRecords<NotifyCode::VoiceStopped>(sessionId, messageId);
    EXPECT_FALSE(row->IsPlayRequested());
    EXPECT_EQ(0, row->GetWaveFrame());
}

// A message that says it was fetched but whose file is gone goes through
// the download again.
TEST_F(VoiceRow, AMissingVoiceFileIsDownloadedAgain) {
    CVoiceMsgItemUI* row = BuildVoice(L"v4", 2, soundPath + L".gone", 1);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsVoiceFileReady());
    ClickPlay(row);
    EXPECT_EQ(1, env.Log().Count("Session.DownloadVoice"));
    EXPECT_EQ(0, env.Log().Count("ConfMgr.AudioPlayer.PlayFile"));
    EXPECT_FALSE(row->IsPlayRequested());  // the host has no file to give
}

// The duration reads whole inside its bubble, also with a long count, at
// 100% and at 150%.
TEST_F(VoiceRow, TheDurationShowsWholeInsideItsBubble) {
    for (int scale : {100, 150}) {
        SCOPED_TRACE(scale);
        host->pm.SetScaleFactor(scale);
        CVoiceMsgItemUI* row = BuildVoice(scale == 100 ? L"v5" : L"v6", 1234, soundPath, 1);
        ASSERT_NE(row, nullptr);
        host->Layout();
        auto* duration = dynamic_cast<DuiLib::CLabelUI*>(Find(row, L"lb_voicemsg"));
        auto* bubble = dynamic_cast<DuiLib::CContainerUI*>(Find(row, L"win_msgbk"));
        ASSERT_NE(duration, nullptr);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(tktest::TextCutOff(duration), 0);
        EXPECT_LE(duration->GetPos().right, bubble->GetPos().right - bubble->GetInset(true).right);
    }
}

}  // namespace
