// The phone UI manager's numbers for contacts, asked with the stand-in
// SIP-call plug-in running (its answers scripted) and without it.
#include "SipcallPluginFixture.h"

#include "controls/DirectoryContactTexts.h"
#include "host/HostServices.h"
#include "managers/IPTUIPhoneManager.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace sipcalltest;
using Text = IPTUIPhoneManager::Text;
using Numbers = std::vector<std::pair<std::wstring, std::wstring>>;

class PhoneNumbers : public SipcallPlugin {
protected:
    void SetUp() override {
        SipcallPlugin::SetUp();
        HostSampleData& data = env.App().EditData();
        me.jid = env.App().Messenger().GetMyJid();
        me.hasSipRecord = 1;
        me.sipAccepted = {L"pbx-1"};
        data.contacts.push_back(me);
    }
    // The plug-in loaded and attached, with the given answers.
    void StartPlugin(std::initializer_list<std::pair<const char*, int>> answers) {
        for (const auto& a : answers) env.SipcallPlugin().answers[a.first] = a.second;
        OpenMainWindow();
        SignIn();
        ASSERT_NE(Sip()->Controller(), nullptr);
    }
    ns_qumo_messager::qBuddyInfo& AddContact(const wchar_t* jid) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid = jid;
        env.App().EditData().contacts.push_back(contact);
        return env.App().EditData().contacts.back();
    }
    IPTUIPhoneManager* Phone() { return GetPhoneUIManager(); }
    Numbers Collect(const wchar_t* id, int expected) {
        IPTUIPhoneManager::LabelledNumbers out;
        EXPECT_EQ(Phone()->CollectContactNumbers(id, out), expected) << id;
        Numbers numbers;
        for (const auto& n : out) numbers.emplace_back(n.first.c_str(), n.second.c_str());
        return numbers;
    }

    ns_qumo_messager::qBuddyInfo me;
};

TEST_F(PhoneNumbers, WithoutThePluginThereIsNothing) {
    AddContact(L"ann@chat.test").phone = L"555 0100";
    EXPECT_TRUE(Collect(L"ann@chat.test", -1).empty());
    EXPECT_TRUE(Phone()->GetContactPhoneDisplay(L"ann@chat.test").IsEmpty());
    EXPECT_EQ(Phone()->CallContact(L"ann@chat.test"), 0);
    EXPECT_EQ(Phone()->GetPluginPhoneState(), 0);
    EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(PhoneNumbers, DisplayNumbers) {
    {
        auto& c = AddContact(L"plus@chat.test");
        c.countryCode = L"1";
        c.phone = L"555 0100";
    }
    AddContact(L"plain@chat.test").phone = L"555 0101";
    AddContact(L"fallback@chat.test").displayNumber = L"ext. 204";
    {
        auto& c = AddContact(L"sip@chat.test");
        c.phone = L"555 0102";
        c.hasSipRecord = 1;
        c.sipFirst = L"+1 555 0199";
        c.sipSecond = L"pbx-1";
        c.sipNumbers = {L"+1 555 0198"};
    }
    {
        auto& c = AddContact(L"other-pbx@chat.test");
        c.phone = L"555 0103";
        c.hasSipRecord = 1;
        c.sipFirst = L"+1 555 0197";
        c.sipSecond = L"pbx-2";
    }
    struct Case {
        const wchar_t* id;
        int directMode, extensionMode;
        const wchar_t* shown;
    } cases[] = {
        {L"plus@chat.test", 0, 0, L"+1 555 0100"},
        {L"plain@chat.test", 0, 0, L"555 0101"},
        {L"fallback@chat.test", 0, 0, L"ext. 204"},
        {me.jid.c_str(), 0, 0, L""},
        {L"nobody@chat.test", 0, 0, L""},
        {L"sip@chat.test", 1, 0, L"+1 555 0199"},
        {L"other-pbx@chat.test", 1, 0, L"555 0103"},
        {L"fallback@chat.test", 0, 1, L"ext. 204"},
        {L"sip@chat.test", 0, 1, L"555 0102"},
    };
    StartPlugin({{"Forward9", 1}});
    for (const Case& c : cases) {
        env.SipcallPlugin().answers["Forward15"] = c.directMode;
        env.SipcallPlugin().answers["Forward26"] = c.extensionMode;
        EXPECT_STREQ(Phone()->GetContactPhoneDisplay(c.id).c_str(), c.shown) << c.id << c.directMode << c.extensionMode;
    }
    env.SipcallPlugin().answers["Forward15"] = 0;
    env.SipcallPlugin().answers["Forward26"] = 0;
    env.SipcallPlugin().answers["CallNumber"] = 7;
    ClearLog();
    EXPECT_EQ(Phone()->CallContact(L"plus@chat.test"), 7);
    EXPECT_EQ(Phone()->CallContact(me.jid), 0);
    EXPECT_EQ(env.Log().Count("Plugin.CallNumber"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Plugin.CallNumber"), L"+1 555 0100");
}

TEST_F(PhoneNumbers, LabelledNumbersOfAContact) {
    {
        HostSampleData::DirectoryContact d;
        d.id = L"dir@corp.test";
        d.firstName = L"Dora";
        d.phones[1] = L"+1 555 0110";
        d.addresses[L"E-mail"] = L"dora@corp.test";
        env.App().EditData().directory.push_back(d);
    }
    {
        auto& c = AddContact(L"both@chat.test");
        c.countryCode = L"44";
        c.firstNumber = L"20 7946 0001";
        c.phone = L"20 7946 0002";
    }
    {
        auto& c = AddContact(L"same@chat.test");
        c.firstNumber = L"+1 555 0120";
        c.phone = L"+1  555 0120";
    }
    AddContact(L"phone-only@chat.test").phone = L"+1 555 0130";
    AddContact(L"no-number@chat.test").phone = L"n/a";
    AddContact(L"empty@chat.test");
    {
        auto& c = AddContact(L"sip-numbers@chat.test");
        c.hasSipRecord = 1;
        c.sipNumbers = {L"+1 555 0140", L"+1 555 0141"};
    }
    StartPlugin({{"Forward27", 1}, {"Forward9", 1}, {"Forward15", 1}});
    const std::wstring phone = LoadResString(70354).c_str(), office = LoadResString(70357).c_str(),
                       number = LoadResString(33261).c_str();
    Text mobileLabel;
    GetPhoneTypeLabel(mobileLabel, 1);
    std::wstring mobile = mobileLabel.c_str();
    while (!mobile.empty() && (mobile.back() == L' ' || mobile.back() == L':')) mobile.pop_back();
    struct Case {
        const wchar_t* id;
        int result;
        Numbers numbers;
    } cases[] = {
        {L"dir@corp.test", 1, {{mobile, L"+1 555 0110"}}},
        {L"both@chat.test", 1, {{phone, L"+44 20 7946 0001"}, {office, L"+44 20 7946 0002"}}},
        {L"same@chat.test", 1, {{phone, L"+1 555 0120"}}},
        {L"phone-only@chat.test", 1, {{number, L"+1 555 0130"}}},
        {L"no-number@chat.test", 0, {{number, L"n/a"}}},
        {L"empty@chat.test", -1, {}},
        {L"nobody@chat.test", -1, {}},
        {L"sip-numbers@chat.test", 1, {{L"", L"+1 555 0140"}, {L"", L"+1 555 0141"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Collect(c.id, c.result), c.numbers) << c.id;
    // With the phone feature off nothing is collected.
    env.SipcallPlugin().answers["Forward27"] = 0;
    EXPECT_TRUE(Collect(L"both@chat.test", -1).empty());
}

TEST_F(PhoneNumbers, NumbersWithTheirCountry) {
    struct Case {
        const wchar_t* number;
        const wchar_t* region;
        const wchar_t* shown;
    } cases[] = {
        {L"555 0100", L"1", L"+1 555 0100"},
        {L"+44 20  7946 0000", L"1", L"+44 20 7946 0000"},
        {L"555 0100", L"", L"555 0100"},
    };
    for (const Case& c : cases) {
        Text out;
        Phone()->FormatNumberWithCountry(out, c.number, c.region);
        EXPECT_STREQ(out.c_str(), c.shown) << c.number;
    }
    tagHVPhoneNumber number;
    EXPECT_EQ(Phone()->NormalizeNumber(number, L"+1 (555) 0100"), 1);
    EXPECT_STREQ(number.text.c_str(), L"+15550100");
    EXPECT_EQ(Phone()->NormalizeNumber(number, L"call me"), 0);
}

TEST(PhoneIds, ASecondIdCountsWhenItDiffers) {
    EXPECT_EQ(HasDistinctSecondId(1, 2), 1);
    EXPECT_EQ(HasDistinctSecondId(0, 2), 0);
    EXPECT_EQ(HasDistinctSecondId(1, 0), 0);
    EXPECT_EQ(HasDistinctSecondId(3, 3), 0);
}

}  // namespace
