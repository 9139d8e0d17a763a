// The file objects' further facts and transfer requests, a group's
// information record and the contact's share-list flag, as the sample
// gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string Utf8(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

const char kSample[] = R"({"user": {"jid": "me@x"},
    "contacts": [{"jid": "ann@x", "name": "Ann", "excludedFromShareList": 1}, {"jid": "bob@x", "name": "Bob"}],
    "groups": [{"id": "team@x", "name": "Team", "members": ["me@x", "ann@x"], "description": "Plans"}],
    "fileObjects": [
      {"id": "pic", "path": "%HOSTDATA%\\pic.png", "preview": "%HOSTDATA%\\pic-small.png", "local": 1,
       "emojiKey": "k-1", "size": 2048, "kind": 1},
      {"id": "doc", "path": "C:\\doc.txt"}]})";

HostSampleData Sample() {
    HostSampleData d;
    EXPECT_TRUE(d.LoadFromText(kSample, 0));
    d.ResolveFixturePaths(L"C:\\data\\");
    return d;
}

}  // namespace

TEST(HostSharedFiles, FileObjectsTellPreviewLocalFlagEmojiKeyAndSize) {
    HostEnvironment env(Sample());
    HostFileObjectProvider& files = env.App().FileObjects();
    void* pic = files.GetFileObject(L"pic");
    void* doc = files.GetFileObject(L"doc");
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(files.GetFileObjectPreviewPath(pic), Text(L"C:\\data\\pic-small.png"));
    EXPECT_EQ(files.IsFileObjectLocal(pic), 1);
    EXPECT_EQ(files.GetFileObjectEmojiKey(pic), Text(L"k-1"));
    int64_t size = 0;
    EXPECT_TRUE(files.GetFileObjectSize(pic, size));
    EXPECT_EQ(size, 2048);
    EXPECT_TRUE(files.GetFileObjectPreviewPath(doc).IsEmpty());
    EXPECT_EQ(files.IsFileObjectLocal(doc), 0);
    // A null object answers nothing.
    EXPECT_TRUE(files.GetFileObjectPreviewPath(nullptr).IsEmpty());
    EXPECT_EQ(files.IsFileObjectLocal(nullptr), 0);
    EXPECT_FALSE(files.GetFileObjectSize(nullptr, size));
    HostCloudFile cloud;
    EXPECT_FALSE(files.GetFileObjectCloudFile(nullptr, cloud));
    HostFileImageInfo image;
    EXPECT_FALSE(files.GetFileObjectImageInfo(nullptr, image));
    files.ReleaseFileObject(pic);
    files.ReleaseFileObject(doc);
}

TEST(HostSharedFiles, RemovalFromSessionsIsRecordedAndCanBeRefused) {
    HostEnvironment env(Sample());
    HostFileObjectProvider& files = env.App().FileObjects();
    int32_t error = -1;
    EXPECT_EQ(files.RemoveFileFromSessions(L"doc", {L"team@x", L"ann@x"}, error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(env.Log().ArgsOf("FileService.RemoveFileFromSessions"), L"doc,team@x;ann@x");
    files.removeFileError = 7;
    EXPECT_EQ(files.RemoveFileFromSessions(L"doc", {L"team@x"}, error), 0);
    EXPECT_EQ(error, 7);
}

// What the module hears of group changes: "error:group:description".
class GroupInfoSink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnGroupInfoChanged(int32_t error, const void* record) override {
        const auto* r = static_cast<const ns_qumo_messager::qGroupRecord*>(record);
        events.push_back(std::to_string(error) + ":" + std::to_string(r->result) + ":" + Utf8(r->texts[2]) + ":" +
                         Utf8(r->texts[3]));
    }
    std::vector<std::string> events;
};

// A description taken by the service is the group's from then on, and the
// module hears of the change a moment later (as every member does); a
// refused one changes nothing.
TEST(HostGroupInfo, TheRecordCarriesTheDescriptionAndApplyingAnswersAsScripted) {
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env(Sample());
    HostMessenger& m = env.App().Messenger();
    GroupInfoSink sink;
    m.SetUISink(&sink);
    IHostGroup* group = m.GetGroup(L"team@x");
    ASSERT_NE(group, nullptr);
    HostGroupInfoRecord record;
    ASSERT_TRUE(group->GetInfoRecord(record));
    EXPECT_EQ(record.groupId, Text(L"team@x"));
    EXPECT_EQ(record.name, Text(L"Team"));
    EXPECT_EQ(record.description, Text(L"Plans"));
    record.description = L"New plans";
    EXPECT_EQ(m.ApplyGroupInfo(record, L"team@x"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ApplyGroupInfo"), L"team@x,New plans");
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(1000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"0:1:team@x:New plans"}));
    ASSERT_TRUE(group->GetInfoRecord(record));
    EXPECT_EQ(record.description, Text(L"New plans"));
    m.chat.groupInfoAnswer = 0;
    record.description = L"Refused";
    EXPECT_EQ(m.ApplyGroupInfo(record, L"team@x"), 0);
    timers.Advance(1000);
    EXPECT_EQ(sink.events.size(), 1u);
    ASSERT_TRUE(group->GetInfoRecord(record));
    EXPECT_EQ(record.description, Text(L"New plans"));
    m.SetUISink(nullptr);
}

TEST(HostGroupInfo, ContactsLeftOutOfShareListsSaySo) {
    HostEnvironment env(Sample());
    HostMessenger& m = env.App().Messenger();
    IHostBuddy* ann = m.FindBuddy(L"ann@x", 0, 0);
    IHostBuddy* bob = m.FindBuddy(L"bob@x", 0, 0);
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(ann->IsExcludedFromShareList(), 1);
    EXPECT_EQ(bob->IsExcludedFromShareList(), 0);
}
