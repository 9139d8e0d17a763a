// The shared-file rows' rules that need no window: the thumbnail cut of a
// picture into its icon, and the conversations a file's shared-in menu
// lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoSharedFileItem.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "host/HostServiceObjects.h"
#include "chat/services/ChatTextFormat.h"
#include "search/MessageTimeText.h"

namespace {

using namespace chattest;

std::string Rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A lower picture keeps its height, centred; a taller one is scaled to the
// icon's height, then a wider one is cut to its centre and a narrower one
// centred across. Halves truncate.
TEST(InfoSharedFileTables, ThumbnailCropsCentreOrCutThePicture) {
    struct Case {
        const char* what;
        int w, h, W, H;
        const char *source, *dest;
    } cases[] = {
        {"same size", 40, 40, 40, 40, "0,0,40,40", "0,0,40,40"},
        {"lower and narrower", 20, 10, 40, 40, "0,0,20,10", "10,15,30,25"},
        {"lower and wider", 100, 10, 40, 40, "30,0,70,10", "0,15,40,25"},
        {"twice as tall, square", 80, 80, 40, 40, "0,0,80,80", "0,0,40,40"},
        {"tall and wide: centre cut", 160, 80, 40, 40, "40,0,120,80", "0,0,40,40"},
        {"tall and narrow: centred", 40, 80, 40, 40, "0,0,40,80", "10,0,30,40"},
        {"odd sizes truncate", 121, 41, 40, 40, "39,0,80,41", "0,0,40,40"},
        {"one pixel", 1, 1, 40, 40, "0,0,1,1", "19,19,20,20"},
    };
    for (const Case& c : cases) {
        const ThumbnailCrop crop = CropThumbnail(c.w, c.h, c.W, c.H);
        EXPECT_EQ(Rect(crop.source), c.source) << c.what;
        EXPECT_EQ(Rect(crop.dest), c.dest) << c.what;
    }
}

TEST(InfoSharedFileTables, MessageTimeInMillisecondsIsTheTextOfItsSeconds) {
    for (int64_t seconds : {int64_t{1765000000}, int64_t{1700000123}, int64_t{1000000000}}) {
        Cmm::CStringT<wchar_t> expected;
        FormatMessageTime(&seconds, expected);
        EXPECT_EQ(FormatMessageTimeMs(seconds * 1000 + 999), expected) << seconds;
        EXPECT_FALSE(FormatMessageTimeMs(seconds * 1000).IsEmpty());
    }
}

class InfoSharedSessions : public ChatServicesFixture {
protected:
    // A file `id` owned by `owner`, shared in `sessions` (in that order).
    void AddFile(const Text& id, const Text& owner, const std::vector<Text>& sessions) {
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(id, L"C:\\files\\" + id);
        files.SetFileDetails(id, 1, 0, id + L".txt");
        files.SetFileOwner(id, owner, 1765000000000);
        int64_t time = 1765000000000;
        for (const Text& session : sessions) files.AddFileShare(id, session, time += 1000);
    }
    void KeepOutOfShareLists(const Text& jid) {
        for (auto& contact : Data().contacts)
            if (contact.jid.CompareNoCase(jid) == 0) contact.excludedFromShareList = 1;
    }
    // What the row of `id` collects: the ids, or "false".
    std::string Collect(const Text& id, bool* mine = nullptr) {
        CChatMsgInfoSharedFileItem row;
        row.SetFileId(id);
        std::vector<Text> sessions{L"untouched"};
        bool own = false;
        if (!row.CollectSharedSessions(sessions, own)) return sessions.size() == 1 ? "false" : "false, touched";
        if (mine) *mine = own;
        std::string out;
        for (const Text& s : sessions) out += (out.empty() ? "" : " ") + N(s);
        return out;
    }
};

// The user's own file lists where it went, less the contacts kept out of
// share lists; someone else's lists its groups, and the owner for a file
// sent to the user directly. Each once, sorted.
TEST_F(InfoSharedSessions, CollectedConversationsFollowWhoseFileItIs) {
    KeepOutOfShareLists(kEmil);
    const std::string ben = N(Text(kBen)), chen = N(Text(kChen)), emil = N(Text(kEmil)), launch = N(Text(kLaunch)),
                      guild = N(Text(kGuild));
    struct Case {
        const char* what;
        const wchar_t* id;
        const wchar_t* owner;
        std::vector<Text> shares;
        std::string expected;
        bool mine;
    } cases[] = {
        {"mine, to a group and a contact", L"f-mine", kAda, {kLaunch, kBen}, ben + " " + launch, true},
        {"mine, owner id in another case", L"f-case", L"ADA.LIND@chat.kovrano.test", {kBen}, ben, true},
        {"mine, to a contact kept out", L"f-kept", kAda, {kEmil, kLaunch}, launch, true},
        {"mine, twice to one group", L"f-twice", kAda, {kLaunch, kLaunch, kBen}, ben + " " + launch, true},
        {"mine, nowhere", L"f-nowhere", kAda, {}, "", true},
        {"Ben's, in two groups", L"f-ben", kBen, {kGuild, kLaunch}, guild + " " + launch, false},
        {"Ben's, to a contact: not a group", L"f-ben-chen", kBen, {kChen}, "", false},
        {"Ben's, sent to me", L"f-to-me", kBen, {kAda}, ben, false},
        {"Emil's, sent to me, Emil kept out", L"f-emil", kEmil, {kAda}, "", false},
        {"Chen's, to me and a group", L"f-chen", kChen, {kAda, kLaunch, kAda}, chen + " " + launch, false},
    };
    for (const Case& c : cases) {
        AddFile(c.id, c.owner, c.shares);
        bool mine = !c.mine;
        EXPECT_EQ(Collect(c.id, &mine), c.expected) << c.what;
        EXPECT_EQ(mine, c.mine) << c.what;
    }
    (void)emil;
}

TEST_F(InfoSharedSessions, NothingIsCollectedWithoutTheFileOrItsId) {
    EXPECT_EQ(Collect(L"no-such-file"), "false");
    EXPECT_EQ(Collect(Text()), "false");
    AddFile(L"f-gone", kAda, {kBen});
    env.App().FileObjects().ForgetFileObject(L"f-gone");
    EXPECT_EQ(Collect(L"f-gone"), "false");
}

}  // namespace
