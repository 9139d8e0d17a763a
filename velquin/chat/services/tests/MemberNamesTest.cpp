// The member line of a group: at most eight display names, those the
// keywords name first, then the smallest names.
#include "ChatTestSupport.h"

#include <iterator>
#include <string>

#include "chat/services/ChatTextFormat.h"

using namespace chatui;

namespace {

class MemberNamesTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        // The contacts: "m<n>@x" is named by the nth name below ("Ann" and
        // "ann" are two people).
        for (size_t i = 0; i < std::size(kNames); ++i) {
            ns_qumo_messager::qBuddyInfo contact;
            contact.jid = Jid(kNames[i]);
            contact.name = kNames[i];
            Data().contacts.push_back(contact);
        }
    }
    static constexpr const wchar_t* kNames[] = {L"kim", L"Ann", L"bo", L"ab", L"zed",
                                                L"Lou", L"ann", L"eve", L"Dan", L"cy"};
    static ChatText Jid(const wchar_t* name) {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (std::wstring(kNames[i]) == name) return ChatText((L"m" + std::to_wstring(i) + L"@x").c_str());
        }
        return ChatText(name) + L"@x";  // a contact the messenger does not know
    }
    static std::vector<ChatText> Jids(std::initializer_list<const wchar_t*> names) {
        std::vector<ChatText> out;
        for (const wchar_t* name : names) out.push_back(Jid(name));
        return out;
    }
    static std::string Line(const std::vector<ChatText>& jids, const std::vector<ChatText>& keywords) {
        ChatText out = L"stale";
        return N(BuildMemberNamesText(out, jids, keywords));
    }
};

}  // namespace

TEST_F(MemberNamesTest, KeywordsComeFirstThenTheSmallestNamesUpToEight) {
    const std::vector<ChatText> all = Jids({L"kim", L"Ann", L"bo", L"ab", L"zed", L"Lou", L"ann", L"eve", L"Dan", L"cy"});
    struct Case {
        const char* name;
        std::vector<ChatText> jids;
        std::vector<ChatText> keywords;
        const char* line;
    };
    const Case cases[] = {
        // Case-sensitive order: capitals first; the first of equal names.
        {"ten, no keywords", all, {}, "Ann, Dan, Lou, ab, ann, bo, cy, eve..."},
        {"exactly eight", Jids({L"kim", L"bo", L"ab", L"zed", L"Lou", L"eve", L"Dan", L"cy"}), {},
         "Dan, Lou, ab, bo, cy, eve, kim, zed"},
        // An exact name ignoring case wins over a name inside the keyword,
        // and the first member in list order is taken.
        {"exact names", all, {L"ZED", L"ANN"}, "zed, Ann, Dan, Lou, ab, ann, bo, cy..."},
        {"a name inside the keyword", Jids({L"kim", L"ab", L"zed"}), {L"zed and co", L"nobody"}, "zed, ab, kim"},
        {"inside is case-sensitive", Jids({L"kim", L"ab", L"zed"}), {L"ZED AND CO"}, "ab, kim, zed"},
        {"a member is written once", Jids({L"kim", L"bo"}), {L"kim", L"kim"}, "kim, bo"},
        {"unknown members write nothing", Jids({L"ghost", L"bo", L"nobody"}), {L"ghost"}, "bo"},
        {"no members", {}, {L"kim"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, Line(c.jids, c.keywords)) << c.name;
}

TEST_F(MemberNamesTest, EightKeywordMatchesLeaveTheRestAsDots) {
    const std::vector<ChatText> all = Jids({L"kim", L"Ann", L"bo", L"ab", L"zed", L"Lou", L"ann", L"eve", L"Dan", L"cy"});
    EXPECT_EQ("kim, bo, ab, zed, Lou, eve, Dan, cy...",
              Line(all, {L"kim", L"bo", L"ab", L"zed", L"lou", L"eve", L"dan", L"cy", L"ann"}));
}

TEST(MemberNames, AreEmptyWithoutTheMessenger) {
    ChatText out = L"stale";
    EXPECT_TRUE(BuildMemberNamesText(out, {L"kim@x"}, {}).IsEmpty());
}
