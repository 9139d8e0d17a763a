// What the chat page's further pages ask the host: the shipped sample's open
// group (members, shared files and images, starred messages), file pages
// and their server answers, starred fetches, contact requests, personal
// contact groups, the group-member reader, meeting links, file search and
// the server search that contact candidates wait for.
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <cwctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using TextList = std::vector<Text>;
using TimeMap = std::map<Text, std::vector<int64_t>>;

constexpr int64_t kNow = 1765540000;  // seconds; the sample's times are minutes before it

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// The answers the module hears, as "kind:id:..." lines.
class PagesSink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnSessionPairIfClear(INT_PTR requestId, int32_t failed, INT_PTR result) override {
        std::string line = "starred:" + N(*reinterpret_cast<const Text*>(requestId)) + ":" + std::to_string(failed);
        for (const auto& entry : *reinterpret_cast<const std::map<Text, TextList>*>(result)) {
            line += ":" + N(entry.first) + "=";
            for (const Text& id : entry.second) line += N(id) + ",";
        }
        events.push_back(line);
    }
    void OnSessionMembersRaw(const void* record) override {
        const auto& a = *static_cast<const HostPersonalGroupAnswer*>(record);
        std::string line = "group:" + N(a.requestId) + ":" + N(a.groupId) + ":" + std::to_string(a.errorCode) + ":";
        for (const auto& m : a.members) line += N(m.id) + "=" + std::to_string(m.status) + ",";
        line += ":";
        for (const auto& id : a.memberIds) line += N(id) + ",";
        events.push_back(line);
    }
    void OnSessionNoticeD(const Text& keyword, int32_t error) override {
        events.push_back("search:" + N(keyword) + ":" + std::to_string(error));
    }
    void OnFileShareRecord(const void* record) override {
        const FileShareRecord& r = static_cast<const ns_qumo_messager::qFileShareRecord*>(record)->share;
        events.push_back("details:" + std::to_string(r.kind) + ":" + N(r.texts[0]) + ":" + N(r.texts[1]) + ":" +
                         N(r.texts[2]));
    }
    void OnMessageEdited(const void* record, int32_t flag) override {
        const auto& r = *static_cast<const ns_qumo_messager::qMessageChangeRecord*>(record);
        events.push_back("deleted:" + N(r.first) + ":" + N(r.second) + ":" + N(r.third) + ":" + std::to_string(flag));
    }
    std::vector<std::string> events;
};

class HostChatPages : public ::testing::Test {
protected:
    HostChatPages() : env(HostSampleData::Shipped(kNow)) {}
    void SetUp() override { M().SetUISink(&sink); }
    HostMessenger& M() { return env.App().Messenger(); }
    HostFileObjectProvider& Files() { return env.App().FileObjects(); }
    const Text& Open() { return env.App().Data().openChat; }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    PagesSink sink;
};

TEST_F(HostChatPages, TheOpenGroupHas25MembersTwoAdminsAndEveryMemberIsKnownWithoutBeingAContact) {
    IHostGroup* group = M().GetGroup(Open());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMemberCount(), 25);
    TextList admins;
    group->GetAdmins(admins);
    EXPECT_EQ(admins.size(), 2u);
    int contacts = 0;
    for (int i = 0; i < group->GetMemberCount(); ++i) {
        const Text id = group->GetMemberAt(i);
        SCOPED_TRACE(N(id));
        IHostBuddy* buddy = M().FindBuddy(id, 0, 0);
        ASSERT_NE(buddy, nullptr);
        EXPECT_FALSE(buddy->GetDisplayName().IsEmpty());
        ns_qumo_messager::qBuddyInfo record;
        if (!M().IsMyJid(id)) EXPECT_TRUE(M().FindBuddy(id, record));
        contacts += buddy->IsInContacts();
    }
    // The people known only from the group are not the user's contacts and
    // are never listed among them.
    EXPECT_LT(contacts, 5);
    for (const auto& person : env.App().Data().people) {
        for (int i = 0; i < M().GetBuddyCount(); ++i) {
            ns_qumo_messager::qBuddyInfo listed;
            ASSERT_TRUE(M().GetBuddyAt(i, listed));
            EXPECT_NE(N(listed.jid), N(person.jid));
        }
    }
}

TEST_F(HostChatPages, TheOpenGroupShares60FilesAndImagesInPagesAndTheServerAnswersTheRest) {
    std::vector<HostSharedFileRecord> page;
    int32_t more = -1;
    Text request;
    const int64_t now = kNow * 1000;
    ASSERT_EQ(Files().QuerySessionFiles(page, more, request, Open(), now, 20), 1);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(more, 1);
    ASSERT_FALSE(request.IsEmpty());
    for (size_t i = 1; i < page.size(); ++i) EXPECT_GE(page[i - 1].shareTimeMs, page[i].shareTimeMs);
    EXPECT_EQ(N(page[0].fileId), "file-launch-01");
    EXPECT_EQ(N(page[0].sessionId), N(Open()));
    EXPECT_FALSE(page[0].ownerId.IsEmpty());
    EXPECT_FALSE(page[0].ownerName.IsEmpty());
    EXPECT_EQ(N(page[0].fileName), "Launch plan part 01.pdf");

    HostSharedFileAnswer answer;
    ASSERT_TRUE(Files().TakeAnswer(request, answer));
    EXPECT_EQ(answer.count, 30);
    EXPECT_EQ(answer.fileIds.size(), 10u);
    EXPECT_EQ(answer.nextBeforeMs, 0);
    EXPECT_EQ(N(answer.sessionId), N(Open()));
    EXPECT_FALSE(Files().TakeAnswer(request, answer));  // given once

    // Nothing held locally: the page is empty and the server answers the
    // first 20, the rest after them.
    Files().localPageLimit = 0;
    ASSERT_EQ(Files().QuerySessionFiles(page, more, request, Open(), now, 20), 1);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(more, 1);
    ASSERT_TRUE(Files().TakeAnswer(request, answer));
    EXPECT_EQ(answer.count, 30);
    ASSERT_EQ(answer.fileIds.size(), 20u);
    EXPECT_EQ(N(answer.fileIds[0]), "file-launch-01");
    EXPECT_GT(answer.nextBeforeMs, 0);
    Files().localPageLimit = -1;

    ASSERT_EQ(Files().QuerySessionImages(page, more, request, Open(), now, 40), 1);
    EXPECT_EQ(page.size(), 30u);
    EXPECT_EQ(more, 0);
    EXPECT_TRUE(request.IsEmpty());
    for (const auto& image : page) EXPECT_EQ(image.kind, 1);
    EXPECT_TRUE(Files().PendingAnswers().empty());
}

TEST_F(HostChatPages, FilePagesKeepTheirOrderOnEqualTimesAndAnswerNothingForBadQueries) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"user": {"jid": "me@x"},
        "fileObjects": [
          {"id": "b", "path": "C:\\b.txt", "owner": "me@x", "shares": [{"session": "s", "time": 100}]},
          {"id": "a", "path": "C:\\a.txt", "owner": "me@x", "shares": [{"session": "s", "time": 100}]},
          {"id": "c", "path": "C:\\c.txt", "owner": "other@x", "withdrawn": 1, "shares": [{"session": "s", "time": 300}, {"session": "t", "time": 50}]},
          {"id": "z", "path": "C:\\z.txt", "shares": [{"session": "s", "time": 0}]},
          {"id": "far", "path": "C:\\far.txt", "shares": [{"session": "s", "time": 9223372036854776}]}]})",
                               0));
    HostEnvironment local(d);
    HostFileObjectProvider& files = local.App().FileObjects();
    std::vector<HostSharedFileRecord> page;
    int32_t more = 0;
    Text request;
    auto Ids = [&page]() {
        std::string out;
        for (const auto& r : page) out += N(r.fileId) + ",";
        return out;
    };
    struct Case {
        const char* name;
        std::function<int()> query;
        int answer;
        std::string ids;
    };
    const Case cases[] = {
        // Equal times: the greater id first; a zero time is still a file.
        {"session", [&] { return files.QuerySessionFiles(page, more, request, L"S", 1000000, 40); }, 1, "c,b,a,z,"},
        {"before", [&] { return files.QuerySessionFiles(page, more, request, L"s", 100000, 40); }, 1, "z,"},
        {"no session", [&] { return files.QuerySessionFiles(page, more, request, L"", 1000000, 40); }, 1, ""},
        {"no page", [&] { return files.QuerySessionFiles(page, more, request, L"s", 1000000, 0); }, 0, ""},
        {"own", [&] { return files.QueryOwnFiles(page, more, request, L"ME@x", 1000000, 20); }, 1, "b,a,"},
        {"all", [&] { return files.QueryAllFiles(page, more, request, 1000000, 20); }, 1, "c,b,a,z,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(), c.answer);
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(more, 0);
    }
    // A share time that does not fit milliseconds is refused, not wrapped.
    ASSERT_EQ(d.refused.size(), 1u);
    EXPECT_NE(d.refused[0].find("fileObjects[4].shares[0].time"), std::string::npos);
    void* withdrawn = files.GetFileObject(L"c");
    EXPECT_EQ(files.IsFileObjectWithdrawn(withdrawn), 1);
    files.ReleaseFileObject(withdrawn);
    EXPECT_EQ(files.IsFileObjectWithdrawn(nullptr), 0);
    // A file the host forgot gives no object; one given before stays.
    void* kept = files.GetFileObject(L"a");
    files.ForgetFileObject(L"a");
    EXPECT_EQ(files.GetFileObject(L"a"), nullptr);
    EXPECT_EQ(files.GetFileObjectId(kept), Text(L"a"));
    files.ReleaseFileObject(kept);
    files.queriesFail = true;
    EXPECT_EQ(files.QueryAllFiles(page, more, request, 1000000, 20), 0);
    EXPECT_TRUE(page.empty());
}

// The session pages are read from an index the provider keeps as files are
// added, shared again and change kind; they must answer as a scan and sort
// of every file would (newest share first, equal times by the greater
// lower-case id, then the file that came first).
TEST(HostFilePages, SessionPagesFromTheIndexMatchAScanOverRandomChanges) {
    struct Mirror {
        std::wstring id;
        int kind = 0;
        std::vector<std::pair<std::wstring, int64_t>> shares;
    };
    auto Lower = [](std::wstring s) {
        for (auto& c : s) c = static_cast<wchar_t>(towlower(c));
        return s;
    };
    struct Case {
        const char* name;
        unsigned seed;
        int ids;         // distinct file ids (fewer: more files share an id)
        int64_t times;   // share times drawn from [0, times): few give many ties
        int steps;
    };
    const Case cases[] = {
        {"many ties", 1, 30, 4, 400},
        {"spread times", 2, 200, 1000000, 400},
        {"duplicate ids", 3, 6, 50, 300},
    };
    const std::wstring sessions[] = {L"s", L"S", L"t", L"u", L""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostCallLog log;
        HostFileObjectProvider files(&log);
        std::vector<Mirror> mirror;
        std::mt19937 rnd(c.seed);
        auto Pick = [&rnd](int64_t n) { return static_cast<int64_t>(rnd() % static_cast<uint64_t>(n)); };
        for (int step = 0; step < c.steps; ++step) {
            const int change = static_cast<int>(Pick(10));
            if (mirror.empty() || change < 2) {
                const std::wstring id = (Pick(2) ? L"F" : L"f") + std::to_wstring(Pick(c.ids));
                files.AddFile(id.c_str(), (L"C:\\" + id).c_str());
                mirror.push_back({id, 0, {}});
            } else if (change < 8) {  // shared (again) in a session
                const std::wstring id = mirror[static_cast<size_t>(Pick(static_cast<int64_t>(mirror.size())))].id;
                const std::wstring& session = sessions[Pick(5)];
                const int64_t time = Pick(c.times);
                files.AddFileShare(id.c_str(), session.c_str(), time);
                for (Mirror& m : mirror)
                    if (m.id == id) m.shares.emplace_back(session, time);
            } else {  // a file becomes an image or a file again
                const std::wstring id = mirror[static_cast<size_t>(Pick(static_cast<int64_t>(mirror.size())))].id;
                const int kind = static_cast<int>(Pick(2));
                files.SetFileDetails(id.c_str(), 1, kind, L"");
                for (Mirror& m : mirror)
                    if (m.id == id) m.kind = kind;
            }
            // Ask for a page of one session's files or images.
            const bool images = Pick(2) == 1;
            const std::wstring& session = sessions[Pick(5)];
            const int64_t before = Pick(3) == 0 ? Pick(c.times + 1) : c.times;
            const int32_t pageSize = static_cast<int32_t>(1 + Pick(6));
            std::vector<std::pair<int64_t, size_t>> scan;  // (latest share, place)
            for (size_t i = 0; i < mirror.size() && !session.empty(); ++i) {
                if ((mirror[i].kind == 1) != images) continue;
                int64_t latest = -1;
                for (const auto& share : mirror[i].shares)
                    if (Lower(share.first) == Lower(session)) latest = std::max(latest, share.second);
                if (latest >= 0 && latest < before) scan.emplace_back(latest, i);
            }
            std::stable_sort(scan.begin(), scan.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first) return a.first > b.first;
                return Lower(mirror[a.second].id) > Lower(mirror[b.second].id);
            });
            std::vector<HostSharedFileRecord> page;
            int32_t more = -1;
            Text request;
            const int answer = images ? files.QuerySessionImages(page, more, request, session.c_str(), before, pageSize)
                                      : files.QuerySessionFiles(page, more, request, session.c_str(), before, pageSize);
            ASSERT_EQ(answer, 1);
            const size_t size = static_cast<size_t>(pageSize);
            std::string want, got;
            for (size_t i = 0; i < scan.size() && i < size; ++i)
                want += N(mirror[scan[i].second].id.c_str()) + "@" + std::to_string(scan[i].first) + ",";
            for (const auto& r : page) got += N(r.fileId) + "@" + std::to_string(r.shareTimeMs) + ",";
            ASSERT_EQ(got, want) << "step " << step;
            ASSERT_EQ(more, scan.size() > size ? 1 : 0) << "step " << step;
            if (!more) continue;
            HostSharedFileAnswer next;
            ASSERT_TRUE(files.TakeAnswer(request, next));
            EXPECT_EQ(next.count, static_cast<int64_t>(scan.size()));
            const size_t end = std::min(scan.size(), 2 * size);
            std::string wantNext, gotNext;
            for (size_t i = size; i < end; ++i) wantNext += N(mirror[scan[i].second].id.c_str()) + ",";
            for (const Text& id : next.fileIds) gotNext += N(id) + ",";
            ASSERT_EQ(gotNext, wantNext) << "step " << step;
            EXPECT_EQ(next.nextBeforeMs, end < scan.size() ? scan[end - 1].first : 0);
        }
    }
}

TEST_F(HostChatPages, StarredMessagesHeldOnlyByTheServerArriveLaterAndAreThenHeldLocally) {
    TimeMap starred;
    // A read the messenger cannot make says so and lists nothing.
    M().chat.starredReadFails = 1;
    starred[L"stale"] = {1};
    EXPECT_FALSE(M().GetStarredMessages(starred));
    EXPECT_TRUE(starred.empty());
    ASSERT_TRUE(M().GetStarredMessages(starred));
    ASSERT_EQ(starred[Open()].size(), 36u);
    IHostChatSession* session = M().FindSession(Open());
    ASSERT_NE(session, nullptr);
    TimeMap missing;
    int local = 0;
    for (int64_t time : starred[Open()]) {
        if (session->GetMessageByServerTime(time, 1)) ++local;
        else missing[Open()].push_back(time);
        EXPECT_NE(session->GetMessageByServerTime(time, 0), nullptr);
        EXPECT_EQ(M().IsMessageStarred(Open(), time), 1);
    }
    EXPECT_EQ(local, 5);
    const int before = session->GetMessageCount();
    missing[Open()].resize(2);
    missing[L"nobody"] = {5};

    Text id;
    ASSERT_TRUE(M().FetchStarredMessages(missing, id));
    EXPECT_EQ(M().PendingStarredFetches(), 1u);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(M().chat.pageAnswerDelayMs);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0], "starred:" + N(id) + ":0:" + N(Open()) + "=m-launch-s1,m-launch-s2,");
    EXPECT_EQ(session->GetMessageCount(), before + 2);
    EXPECT_NE(session->GetMessageById(L"m-launch-s2"), nullptr);
    EXPECT_EQ(session->GetMessageAt(0), session->GetMessageById(L"m-launch-s1"));  // in time order

    // A failed fetch says so; an empty request starts none; after sign-out
    // nothing is raised.
    sink.events.clear();
    M().chat.starredFetchFails = 1;
    ASSERT_TRUE(M().FetchStarredMessages(missing, id));
    timers.Advance(100);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"starred:" + N(id) + ":1"}));
    EXPECT_FALSE(M().FetchStarredMessages(TimeMap(), id));
    ASSERT_TRUE(M().FetchStarredMessages(missing, id));
    M().SetUISink(nullptr);
    timers.Advance(100);
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(M().PendingStarredFetches(), 0u);
}

TEST_F(HostChatPages, ContactRequestsAreAnsweredAndDeletedByTheirOwnIds) {
    ASSERT_EQ(M().GetContactRequestCount(), 4);
    std::set<std::pair<int, int>> kinds;  // (direction, state)
    for (int i = 0; IHostContactRequest* r = M().GetContactRequestAt(i); ++i)
        kinds.insert({r->GetDirection(), r->GetState()});
    EXPECT_EQ(kinds, (std::set<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 0}, {1, 1}}));
    EXPECT_EQ(M().HasUnreadContactRequests(), 1);

    struct Case {
        const char* name;
        std::function<int()> act;
        int answer;
        int pending;
    };
    const Case cases[] = {
        {"a sent request is not answered", [&] { return M().AnswerContactRequest(L"omar.farouk@chat.kovrano.test", 1); }, 0, 1},
        {"nobody", [&] { return M().AnswerContactRequest(L"", 1); }, 0, 1},
        {"accept", [&] { return M().AnswerContactRequest(L"LEE.guest@chat.kovrano.test", 1); }, 1, 0},
        {"answered once", [&] { return M().AnswerContactRequest(L"lee.guest@chat.kovrano.test", 0); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.act(), c.answer);
        EXPECT_EQ(M().GetPendingRequestCount(), c.pending);
    }
    EXPECT_EQ(M().HasUnreadContactRequests(), 0);

    IHostContactRequest* newest = M().GetContactRequestAt(0);
    ASSERT_NE(newest, nullptr);
    const int32_t id = newest->GetRequestId();
    EXPECT_EQ(M().DeleteContactRequest(id), 1);
    EXPECT_EQ(M().DeleteContactRequest(id), 0);
    EXPECT_EQ(M().DeleteContactRequest(999), 0);
    EXPECT_EQ(M().GetContactRequestCount(), 3);
    for (int i = 0; IHostContactRequest* r = M().GetContactRequestAt(i); ++i) EXPECT_NE(r->GetRequestId(), id);
    M().chat.deleteRequestResult = 0;
    EXPECT_EQ(M().DeleteContactRequest(M().GetContactRequestAt(0)->GetRequestId()), 0);
    EXPECT_EQ(M().GetContactRequestCount(), 3);
}

TEST_F(HostChatPages, PersonalGroupsAreCreatedAnsweredLaterAndContactsMovedOut) {
    ASSERT_EQ(env.App().Data().personalGroups.size(), 2u);
    const TextList ids = {L"ben.ortiz@chat.kovrano.test", L"chen.wei@chat.kovrano.test"};
    Text request, group;
    for (const wchar_t* bad : {L"", L"   "}) EXPECT_EQ(M().CreatePersonalGroup(bad, ids, request, group), 0);
    EXPECT_EQ(M().CreatePersonalGroup(L"Reviewers", TextList(), request, group), 0);

    M().chat.personalGroupRefused = {L"chen.wei@chat.kovrano.test"};
    ASSERT_EQ(M().CreatePersonalGroup(std::wstring(1000, L'g').c_str(), ids, request, group), 1);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(M().chat.pageAnswerDelayMs);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"group:" + N(request) + ":" + N(group) +
                                                    ":0:ben.ortiz@chat.kovrano.test=0,chen.wei@chat.kovrano.test=1,"
                                                    ":ben.ortiz@chat.kovrano.test,chen.wei@chat.kovrano.test,"}));
    ASSERT_EQ(env.App().Data().personalGroups.size(), 3u);
    EXPECT_EQ(env.App().Data().personalGroups.back().members, (TextList{L"ben.ortiz@chat.kovrano.test"}));

    // An error leaves the groups as they were.
    sink.events.clear();
    M().chat.personalGroupError = 41;
    ASSERT_EQ(M().CreatePersonalGroup(L"Too many", ids, request, group), 1);
    timers.Advance(100);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_NE(sink.events[0].find(":41:"), std::string::npos);
    EXPECT_EQ(env.App().Data().personalGroups.size(), 3u);

    Text moved;
    M().MoveContactsFromGroup({L"DANA.kim@chat.kovrano.test"}, L"personal-group-1", moved);
    EXPECT_EQ(N(moved), "personal-group-1");
    M().MoveContactsFromGroup({L"nobody"}, L"personal-group-1", moved);
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_EQ(N(M().GetLastSlashCommand()), "/poll new Lunch on Friday?");
}

TEST_F(HostChatPages, TheMemberReaderKnowsAGroupOnceItsMembersWereRead) {
    HostGroupMemberReader& reader = env.App().GroupMembers();
    EXPECT_EQ(reader.IsGroupKnown(Open()), 0);
    EXPECT_EQ(reader.RefreshMembers(Open()), 0);
    EXPECT_EQ(reader.LoadMembers(Open()), 1);
    Text upper(Open());
    EXPECT_EQ(reader.IsGroupKnown(upper.MakeUpper()), 1);
    EXPECT_EQ(reader.RefreshMembers(Open()), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("GroupMemberReader.RefreshMembers")), N(Open()));
}

TEST_F(HostChatPages, MeetingLinksTypesCardsRoomsAndFileSearchAnswerFromTheScript) {
    HostApp& app = env.App();
    IHostMeetingControl& control = app;
    EXPECT_EQ(control.AcceptsLink(L"https://kovrano.test/J/123", 1), 1);
    EXPECT_EQ(control.AcceptsLink(L"https://kovrano.test/docs", 1), 0);
    EXPECT_EQ(control.AcceptsLink(L"", 1), 0);
    app.Script().acceptedLinks = {L"kovrano://meet"};
    EXPECT_EQ(control.AcceptsLink(L"KOVRANO://meet", 1), 1);
    app.Script().meetingType = 16;
    EXPECT_EQ(control.GetMeetingType(), 16);

    IHostBuddy* room = M().FindBuddy(L"harbour-room@rooms.kovrano.test", 0, 0);
    ASSERT_NE(room, nullptr);
    HostRoomAddress address;
    ASSERT_TRUE(room->GetRoomAddress(address));
    EXPECT_EQ(N(address.address), "harbour@rooms.kovrano.test");
    EXPECT_EQ(room->IsRoomSystemAccount(), 1);
    IHostBuddy* ben = M().FindBuddy(L"ben.ortiz@chat.kovrano.test", 0, 0);
    ASSERT_NE(ben, nullptr);
    EXPECT_FALSE(ben->GetRoomAddress(address));
    EXPECT_EQ(N(ben->GetFirstPhoneNumber()), "+1 555 0100");
    // Ben's profile: a second number, his department and location.
    EXPECT_EQ(N(ben->GetSecondPhoneNumber()), "+1 555 0177");
    EXPECT_EQ(N(ben->GetOrganisationText(1)), "Design");
    EXPECT_EQ(N(ben->GetOrganisationText(2)), "Boston office");
    IHostBuddy* chen = M().FindBuddy(L"chen.wei@chat.kovrano.test", 0, 0);
    ASSERT_NE(chen, nullptr);
    EXPECT_EQ(N(chen->GetSecondPhoneNumber()), "+86 10 5550 0199");
    EXPECT_EQ(M().GetAddContactCapability(), 1);
    EXPECT_EQ(M().CanOpenChatWith(L"ben.ortiz@chat.kovrano.test"), 1);
    EXPECT_EQ(M().CanOpenChatWith(L"stranger@x"), 0);

    int withNumbers = 0;
    for (const auto& contact : env.App().Data().directory) withNumbers += contact.phones.empty() ? 0 : 1;
    EXPECT_GT(withNumbers, 0);
    EXPECT_LT(withNumbers, static_cast<int>(env.App().Data().directory.size()));

    HostSearchService& search = app.Search();
    Text id;
    auto keyword = [](const wchar_t* text) {
        FileSearchParams params;
        params.keyword = text;
        return params;
    };
    ASSERT_EQ(search.StartFileSearch(keyword(L"PHOTO 0"), id), 1);
    HostFileSearchResult result;
    ASSERT_TRUE(search.TakeFileSearchResult(id, result));
    EXPECT_EQ(result.error, 0);
    ASSERT_EQ(result.entries.size(), 9u);  // photos 01 to 09
    EXPECT_EQ(N(result.entries[0].fileId), "image-launch-01");
    EXPECT_EQ(result.entries[0].terms[0].kind, 1);
    EXPECT_EQ(search.StartFileSearch(keyword(L""), id), 0);
    search.fileSearchError = 7;
    ASSERT_EQ(search.StartFileSearch(keyword(L"launch"), id), 1);
    ASSERT_TRUE(search.TakeFileSearchResult(id, result));
    EXPECT_EQ(result.error, 7);
    EXPECT_TRUE(result.entries.empty());
}

}  // namespace

TEST_F(HostChatPages, AServerSearchIsAnsweredLaterUnlessToldNotToAndItsDirectoryPeopleAreNotKnownYet) {
    M().chat.serverSearchAnswers = false;
    ASSERT_EQ(M().StartServerSearch(L"frida"), 0);
    timers.Advance(100);
    EXPECT_TRUE(sink.events.empty()) << "a server that never answers";

    M().chat.serverSearchAnswers = true;
    ASSERT_EQ(M().StartServerSearch(L"frida"), 0);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(M().chat.pageAnswerDelayMs);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"search:frida:0"}));
    IHostServerSearchResult* result = M().GetServerSearchResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetCount(), 1);
    EXPECT_EQ(N(result->GetEntryAt(0)->GetJid()), "frida.berg@chat.kovrano.test");

    // An error code goes with the answer; a refused search and a signed-out
    // messenger answer nothing.
    sink.events.clear();
    M().chat.serverSearchError = 7;
    M().StartServerSearch(L"quinn");
    M().chat.serverSearchAnswer = 3;
    EXPECT_EQ(M().StartServerSearch(L"ben"), 3);
    timers.Advance(100);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"search:quinn:7"}));
    M().chat.serverSearchAnswer = 0;
    M().StartServerSearch(L"ben");
    M().SetUISink(nullptr);
    timers.Advance(100);
    EXPECT_EQ(sink.events.size(), 1u);

    struct Case {
        const wchar_t* id;
        int known;
    };
    for (const Case& c : {Case{L"ben.ortiz@chat.kovrano.test", 1}, Case{L"ADA.lind@chat.kovrano.test", 1},
                          Case{L"nora.quist@chat.kovrano.test", 1}, Case{L"frida.berg@chat.kovrano.test", 0},
                          Case{L"", 0}}) {
        SCOPED_TRACE(N(c.id));
        EXPECT_EQ(M().IsKnownId(c.id, 1, 1), c.known);
    }
}

TEST_F(HostChatPages, APeerIsResolvedForOneToOneSessionsOnly) {
    EXPECT_EQ(M().ResolveSessionPeer(L"ben.ortiz@chat.kovrano.test"), 1);
    EXPECT_EQ(M().ResolveSessionPeer(Open()), 0);
    EXPECT_EQ(M().ResolveSessionPeer(L""), 0);
    M().chat.resolvePeerAnswer = 0;
    EXPECT_EQ(M().ResolveSessionPeer(L"ben.ortiz@chat.kovrano.test"), 0);
    EXPECT_EQ(env.Log().Count("Messenger.ResolveSessionPeer"), 4);
}

// What a conversation's info panel asks: details answered later under their
// request id, per-contact switches, unblocking, flagging, members taken out
// of a group, the session's further notification option and the file rows'
// pass-through commands.
TEST_F(HostChatPages, TheInfoPanelsRequestsChangeTheSampleAndAnswerLater) {
    const Text ben(L"ben.ortiz@chat.kovrano.test"), chen(L"chen.wei@chat.kovrano.test");
    Text first, second;
    ASSERT_EQ(M().RequestBuddyDetails(ben, first), 1);
    ASSERT_EQ(M().RequestBuddyDetails(L"nobody@chat.kovrano.test", second), 1);
    EXPECT_NE(N(first), N(second));
    EXPECT_EQ(M().RequestBuddyDetails(L"", second), 0);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(M().chat.pageAnswerDelayMs);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"details:0:" + N(first) + ":" + N(ben) + ":Ben Ortiz",
                                                     "details:1:" + N(second) + ":nobody@chat.kovrano.test:"}));

    EXPECT_EQ(M().IsAutoAccepting(ben), 0);
    EXPECT_EQ(M().SetContactSwitch(ben, L"", L"AutoAccept", ns_qumo_messager::qBuddyInfo()), 1);
    EXPECT_EQ(M().IsAutoAccepting(ben), 1);
    EXPECT_EQ(M().SetContactSwitch(L"nobody", L"", L"AutoAccept", ns_qumo_messager::qBuddyInfo()), 0);
    EXPECT_EQ(M().ClearContactSwitch(ben, L"AutoAccept"), 1);
    EXPECT_EQ(M().IsAutoAccepting(ben), 0);
    M().chat.contactSwitchAnswer = 0;
    EXPECT_EQ(M().SetContactSwitch(ben, L"", L"AutoAccept", ns_qumo_messager::qBuddyInfo()), 0);
    EXPECT_EQ(M().IsAutoAccepting(ben), 0);

    EXPECT_EQ(M().CanAlertWhenAvailable(ben), 1);
    EXPECT_EQ(M().CanAlertWhenAvailable(L"nobody"), 0);
    EXPECT_EQ(M().CanFlagSession(ben), 0);

    const Text kai(L"kai.berg@chat.kovrano.test");
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == kai) contact.blocked = 1;
    ASSERT_EQ(M().IsContactBlocked(kai), 1);
    EXPECT_EQ(M().UnblockContacts(TextList()), 0);
    EXPECT_EQ(M().UnblockContacts(TextList{kai}), 1);
    EXPECT_EQ(M().IsContactBlocked(kai), 0);

    IHostGroup* group = M().GetGroup(Open());
    ASSERT_NE(group, nullptr);
    const int members = group->GetMemberCount();
    const Text member = group->GetMemberAt(members - 1);
    EXPECT_EQ(M().RemoveSessionMembers(Open(), TextList{member}), 1);
    EXPECT_EQ(M().GetGroup(Open())->GetMemberCount(), members - 1);
    EXPECT_EQ(M().RemoveSessionMembers(L"nowhere", TextList{member}), 0);

    HostChatViewSettings& settings = env.App().ChatView();
    EXPECT_EQ(settings.SetSessionExtraOption(Open(), 1), 1);
    EXPECT_EQ(settings.GetSessionExtraOption(Text(Open()).MakeUpper()), 1);
    EXPECT_EQ(settings.SetSessionExtraOption(Open(), 0), 1);
    EXPECT_EQ(settings.GetSessionExtraOption(Open()), 0);

    Text request;
    EXPECT_EQ(Files().DownloadFile(L"f", L"C:\\out\\f.txt", request), 1);
    EXPECT_FALSE(request.IsEmpty());
    EXPECT_EQ(env.Log().ArgsOf("FileService.DownloadFile"), L"f,C:\\out\\f.txt");
    Files().transferAnswer = 0;
    Text none;
    EXPECT_EQ(Files().RequestThumbnail(L"f", none), 0);
    EXPECT_TRUE(none.IsEmpty());
}

// A delivered message deleted by its alternate id goes when the server's
// deletion event comes, with the user as who deleted it; an unsent one
// removed locally goes at once, with no event (the caller tells its lists).
// Neither comes back, not even as the server's.
TEST_F(HostChatPages, DeletionsAnswerLaterAndLocalRemovalsAtOnce) {
    IHostChatSession* session = M().FindSession(Open());
    ASSERT_NE(session, nullptr);
    auto hold = [&](const wchar_t* id, int64_t time) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.altId = Text(id) + L"-alt";
        m.sessionId = Open();
        m.senderJid = M().GetMyJid();
        m.time = time;
        M().AddIncomingMessage(m);
    };
    hold(L"d1", kNow - 30);
    hold(L"u1", kNow - 20);
    hold(L"u2", kNow - 10);
    const int count = session->GetMessageCount();

    session->UpdateThreadReplyCount(L"d1-alt", 0);
    EXPECT_NE(session->GetMessageById(L"d1"), nullptr);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(M().chat.deleteEventDelayMs);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"deleted:" + N(M().GetMyJid()) + ":d1:" + N(Open()) + ":1"}));
    EXPECT_EQ(session->GetMessageById(L"d1"), nullptr);
    EXPECT_EQ(session->GetMessageByServerTime((kNow - 30) * 1000, 0), nullptr);

    EXPECT_EQ(session->ResendMessageEx2(L"u1", 1), 1);
    EXPECT_EQ(session->GetMessageById(L"u1"), nullptr);
    EXPECT_EQ(session->ResendMessageEx2(L"u1", 1), 0);
    M().chat.removeLocalAnswer = 0;
    EXPECT_EQ(session->ResendMessageEx2(L"u2", 1), 0);
    EXPECT_NE(session->GetMessageById(L"u2"), nullptr);
    EXPECT_EQ(session->GetMessageCount(), count - 2);
    EXPECT_EQ(sink.events.size(), 1u);
}

// The file service takes a shared file's deletion (recorded with its path
// and sessions); the messenger answers which sessions have a transfer
// waiting.
TEST_F(HostChatPages, SharedFileDeletionsAreRecordedAndPendingTransfersAnswered) {
    EXPECT_EQ(Files().DeleteSharedFile(L"C:\\f\\a.pdf", {L"s1", L"s2"}), 1);
    EXPECT_EQ(env.Log().ArgsOf("FileService.DeleteSharedFile"), L"C:\\f\\a.pdf,s1;s2");
    Files().deleteFileAnswer = 0;
    EXPECT_EQ(Files().DeleteSharedFile(L"C:\\f\\a.pdf", {L"s1"}), 0);
    EXPECT_EQ(M().IsFileTransferPending(Open()), 0);
    Text lower = Open();
    lower.MakeLower();
    M().chat.filePendingSessions.insert(lower.c_str());
    EXPECT_EQ(M().IsFileTransferPending(Open()), 1);
}
