// The meeting-option and share-option models over the in-memory host: the
// personal meeting ID's options, start with video and its saved value, the
// share-sound option and the notifications each change sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "Cmm/CmmPolicy.h"
#include "ManagerFixture.h"
#include "PersonalMeetingSetup.h"
#include "host/HostApp.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CShareOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace optionmodels_test {

constexpr int64_t kPmi = 5551234567;

// Notifications 283 and 292 as they arrive: (code, data, value).
class OptionNotices : public INotifcationHandler {
public:
    OptionNotices() {
        for (NotifyCode code : {NotifyCode::MeetingOptionChanged, NotifyCode::ShareSoundOptionChanged})
            CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        seen.push_back({static_cast<int>(code), static_cast<int>(data), static_cast<int>(value)});
    }
    int Count(NotifyCode code) const {
        int n = 0;
        for (const auto& s : seen) n += s[0] == static_cast<int>(code);
        return n;
    }
    std::vector<std::vector<int>> seen;
};

class OptionModels : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        AddPersonalMeeting(host, L"option-models-user", kPmi, 0);
        CPTUIDataModelBase::WriteValue(L"is_start_with_video", Cmm::CStringT<wchar_t>());
        Cmm::RemovePolicyValueFromMemory(24);
    }
    void TearDown() override {
        Cmm::RemovePolicyValueFromMemory(24);
        ManagerFixture::TearDown();
    }
    CMeetingOptionDataModel& Options() { return *GetDataModel3(); }
    CShareOptionDataModel& Share() { return *GetDataModel5(); }
    tagHVMeetingOptionDetails& AccountOptions() { return host.MutableData().user.details.meetingOptions; }
    void SetPmiVideoOff(int off) {
        for (tagHVMeetingItem& item : host.MutableData().meetings)
            if (item.meetingNumber == kPmi) item.details.hostVideoOff = off;
    }
    void RemovePmi() {
        auto& list = host.MutableData().meetings;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].meetingNumber == kPmi) list.erase(list.begin() + static_cast<long>(i--));
    }
    OptionNotices notices;
};

// Whether the personal meeting ID may be chosen: the account and policy 24
// decide; without host objects it may.
TEST_F(OptionModels, ThePersonalMeetingIdIsChoosableUnlessTheAccountOrPolicy24DisablesIt) {
    struct Case {
        const char* name;
        int accountDisabled;
        int policy;  // -1: not set
        int expected;
    };
    const Case cases[] = {
        {"nothing set", 0, -1, 1},
        {"policy off", 0, 0, 1},
        {"policy on", 0, 1, 0},
        {"account disables it", 1, -1, 0},
        {"account disables it, policy off", 1, 0, 0},
    };
    for (const Case& c : cases) {
        AccountOptions().personalMeetingIdDisabled = c.accountDisabled;
        if (c.policy < 0) Cmm::RemovePolicyValueFromMemory(24);
        else Cmm::SetBooleanPolicyValueInMemory(24, c.policy != 0);
        EXPECT_EQ(Options().CanUsePMI(), c.expected) << c.name;
    }
    registry->SetHostAppAPI(nullptr);
    EXPECT_EQ(Options().CanUsePMI(), 1);
    EXPECT_EQ(Options().GetPMIVideoOn(), 1);
    EXPECT_EQ(Options().GetPersonalMeetingNumber(), 0);
    EXPECT_EQ(Options().GetPersonalMeetingFlag(), 0);
    registry->SetHostAppAPI(&host);
}

// Use-PMI goes to the host and is read back; every change says 283.
TEST_F(OptionModels, UsePmiGoesToTheHostAndStartWithVideoTellsOnlyChanges) {
    Options().SetUsePMI(1);
    EXPECT_EQ(log.ArgsOf("MeetingOptions.SetUsePMIOption"), L"1");
    EXPECT_EQ(Options().GetPersonalMeetingFlag(), 1);
    Options().SetUsePMI(0);
    EXPECT_EQ(Options().GetPersonalMeetingFlag(), 0);
    EXPECT_EQ(notices.Count(NotifyCode::MeetingOptionChanged), 2);

    EXPECT_EQ(Options().GetStartWithVideo(), 1);  // the first value
    Options().SetStartWithVideo(1);
    Options().SetStartWithVideo(0);
    Options().SetStartWithVideo(0);
    EXPECT_EQ(Options().GetStartWithVideo(), 0);
    EXPECT_EQ(notices.Count(NotifyCode::MeetingOptionChanged), 3);
}

// Start with video follows the personal meeting once while use-PMI is on; a
// personal meeting not listed yet leaves it for a later call.
TEST_F(OptionModels, StartWithVideoIsLoadedOnceFromThePersonalMeeting) {
    ASSERT_EQ(Options().GetPersonalMeetingNumber(), kPmi);
    AccountOptions().usePersonalMeetingIdByDefault = 1;
    SetPmiVideoOff(1);
    const auto saved = host.MutableData().meetings;
    RemovePmi();
    Options().LoadStartWithVideo();
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
    EXPECT_EQ(Options().GetPMIVideoOn(), 1);  // no such meeting: on

    host.MutableData().meetings = saved;
    Options().LoadStartWithVideo();
    EXPECT_EQ(Options().GetStartWithVideo(), 0);
    EXPECT_EQ(Options().GetPMIVideoOn(), 0);
    EXPECT_EQ(notices.Count(NotifyCode::MeetingOptionChanged), 1);
    SetPmiVideoOff(0);
    Options().LoadStartWithVideo();  // done already
    EXPECT_EQ(Options().GetStartWithVideo(), 0);

    // The saved options (94) bring the personal meeting's video again.
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionsSaved, 0, 0);
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
    AccountOptions().usePersonalMeetingIdByDefault = 0;
    SetPmiVideoOff(1);
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionsSaved, 0, 0);
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
}

// The value is written at exit and read when the host's settings arrive;
// with nothing saved it stays.
TEST_F(OptionModels, StartWithVideoIsSavedAtExitAndReadWithTheSettings) {
    CNotificationCenter& center = CNotificationCenter::GetInstance();
    center.Send(NotifyCode::SettingsLoaded, 0, 0);
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
    EXPECT_EQ(notices.Count(NotifyCode::MeetingOptionChanged), 0);

    Options().SetStartWithVideo(0);
    center.Send(NotifyCode::ApplicationExit, 0, 0);
    Cmm::CStringT<wchar_t> text;
    ASSERT_TRUE(CPTUIDataModelBase::ReadValue(L"is_start_with_video", text));
    EXPECT_EQ(text, L"0");
    Options().SetStartWithVideo(1);
    notices.seen.clear();
    center.Send(NotifyCode::SettingsLoaded, 0, 0);
    EXPECT_EQ(Options().GetStartWithVideo(), 0);
    EXPECT_EQ(notices.Count(NotifyCode::MeetingOptionChanged), 1);

    // The exit also lets the personal meeting's video apply once more.
    AccountOptions().usePersonalMeetingIdByDefault = 1;
    Options().LoadStartWithVideo();
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
    Options().SetStartWithVideo(0);
    Options().LoadStartWithVideo();
    EXPECT_EQ(Options().GetStartWithVideo(), 0);
    center.Send(NotifyCode::ApplicationExit, 0, 0);
    Options().LoadStartWithVideo();
    EXPECT_EQ(Options().GetStartWithVideo(), 1);
}

// The share-sound option is the host's; a locked one is shown and refused.
TEST_F(OptionModels, ShareSoundIsTheHostsAndALockedOptionRefusesChanges) {
    bool locked = true;
    EXPECT_EQ(Share().GetShareSound(locked), 1);
    EXPECT_FALSE(locked);
    Share().SetShareSound(0);
    EXPECT_EQ(Share().GetShareSound(locked), 0);
    ASSERT_EQ(notices.seen.size(), 1u);
    EXPECT_EQ(notices.seen[0], (std::vector<int>{292, 0, 1}));

    host.SetShareSoundLocked(true);
    Share().SetShareSound(1);
    EXPECT_EQ(Share().GetShareSound(locked), 0);
    EXPECT_TRUE(locked);
    EXPECT_EQ(notices.seen.size(), 1u);

    registry->SetHostAppAPI(nullptr);
    EXPECT_EQ(Share().GetShareSound(locked), 1);
    EXPECT_FALSE(locked);
    Share().SetShareSound(0);
    EXPECT_EQ(notices.seen.size(), 1u);
    registry->SetHostAppAPI(&host);
}

}  // namespace optionmodels_test
