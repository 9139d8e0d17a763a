// The partner's profile row of a one-to-one conversation in a real window:
// which lines show and in what order, the phone numbers the phone manager
// gives, the walk of the arrow keys through the values, and copying, which
// follows the chat's copy permission (menu and Ctrl+C alike).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CRichEditUI.h"
#include "Cmm/CmmConvert.h"
#include "InfoRowsWindow.h"
#include "MenuPicture.h"
#include "chat/conversation/info/CChatMsgInfoContactProfileItem.h"
#include "chat/services/CChatSessionService.h"
#include "core/tests/RecordingManagers.h"
#include "managers/IPTUIPhoneManager.h"
#include "menu/CSafeDrawMenu.h"
#include "registry/CPTUIManager.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using Profile = CChatMsgInfoContactProfileItem;
using Calls = std::vector<std::string>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

std::string N(const Text& text) { return Cmm::W2UTF8(text.GetString()).c_str(); }

void ClearClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

// The SIP-call plug-in's two capabilities: extension and direct numbers
// (its fifth operation), an internal number (its fourth).
class ScriptedSip : public RecordingSip {
public:
    using RecordingSip::RecordingSip;
    int PassThrough4() override { return internalNumbers; }
    int PassThrough5() override { return directNumbers; }
    int internalNumbers = 0, directNumbers = 0;
};

// The phone manager as the SIP-call plug-in would answer it: numbers come
// back marked as formatted for the contact's region; 0 for a contact it has
// no numbers of.
class ScriptedPhones : public IPTUIPhoneManager {
public:
    Text GetContactPhoneDisplay(const Text&) override { return Text(); }
    int CallContact(const Text&) override { return 0; }
    int GetPluginPhoneState() override { return 0; }
    Text GetContactCountryCode(const Text&) override { return L"47"; }
    int NormalizeNumber(tagHVPhoneNumber&, const Text&) override { return 0; }
    void FormatNumberWithCountry(Text& out, const Text& number, const Text& region) override {
        out = L"+" + region + L" " + number;
    }
    int GetSipNumberForContact(const Text&, Text& out, std::vector<Text>& numbers) override {
        if (!directMode) return 0;
        out = extension;
        numbers = direct;
        return 1;
    }
    int GetDirectNumberText(const Text&, Text& out) override {
        if (!internalMode) return 0;
        out = internal;
        return 1;
    }
    int CollectContactNumbers(const Text&, LabelledNumbers&) override { return -1; }

    bool directMode = false, internalMode = false;
    Text extension, internal;
    std::vector<Text> direct;
};

class InfoProfile : public infotest::InfoRowsTest {
protected:
    void SetUp() override {
        InfoRowsTest::SetUp();
        if (HasFatalFailure()) return;
        realPhones = g_ptuiManager->ReplacePhoneUIManager(&phones);
        realPlugins = g_ptuiManager->ReplacePluginManager(&sip);
        // Ben's profile as the shipped sample has it (these tests run on
        // the services sample, which is older).
        ns_qumo_messager::qBuddyInfo& ben = Ben();
        ben.organisation[1] = L"Design";
        ben.organisation[2] = L"Boston office";
        ben.secondPhone = L"+1 555 0177";
    }
    void TearDown() override {
        if (g_ptuiManager) g_ptuiManager->ReplacePhoneUIManager(realPhones);
        if (g_ptuiManager) g_ptuiManager->ReplacePluginManager(realPlugins);
        InfoRowsTest::TearDown();
    }
    ns_qumo_messager::qBuddyInfo& Ben() {
        for (auto& contact : Data().contacts)
            if (contact.jid == kBen) return contact;
        ADD_FAILURE() << "no Ben";
        return Data().contacts.front();
    }
    Profile* AddProfile() {
        auto* row = new Profile(Pm(), &controls);
        row->SetAccSink(&sinks);
        Add(row);
        Fill(row);
        LayOut();
        return row;
    }
    // Fills the row from Ben's record, as the info controller does.
    void Fill(Profile* row) {
        row->SetContact(GetChatSessionService()->GetBuddyByJid(kBen));
        row->FitHeight();
    }
    // The plug-in works with extension and direct numbers, and the phone
    // manager has these for Ben.
    void DirectNumbers(const wchar_t* extension, std::vector<Text> direct) {
        sip.directNumbers = 1;
        phones.directMode = true;
        phones.extension = extension;
        phones.direct = std::move(direct);
    }
    // The focus entries' texts, in order.
    std::vector<std::string> Entries(Profile* row) {
        std::vector<std::string> texts;
        for (int i = 0; i < row->GetEntryCount(); ++i) texts.push_back(N(Text(row->GetEntry(i)->GetText().GetData())));
        return texts;
    }
    std::string Caption(Profile* row, Profile::Line line) { return N(Text(row->GetCaption(line)->GetText().GetData())); }
    bool Shows(Profile* row, Profile::Line line) { return row->GetLineLayout(line)->IsVisible(); }

    ScriptedPhones phones;
    ScriptedSip sip{&env.Log()};
    IPTUIPhoneManager* realPhones = nullptr;
    ptui_plugin_manager* realPlugins = nullptr;
};

// Ben of the sample: department, title, location, mobile and profile phone,
// the plug-in's extension and direct numbers, e-mail.
TEST_F(InfoProfile, ThePartnersLinesShowInOrderWithTheirNumbersFormatted) {
    DirectNumbers(L"4410", {L"555 0101", L"555 0102 00"});
    Profile* row = AddProfile();
    EXPECT_EQ(Entries(row), (std::vector<std::string>{"Design", "Product designer", "Boston office",
                                                      "+47 +1 555 0100", "+47 +1 555 0177", "4410", "+47 555 0101",
                                                      "+47 555 0102 00", "ben.ortiz@kovrano.test"}));
    EXPECT_EQ(Caption(row, Profile::kDepartment), N(LoadResString(33291)));
    EXPECT_EQ(Caption(row, Profile::kMobile), N(LoadResString(20149)));
    EXPECT_EQ(Caption(row, Profile::kProfilePhone), N(LoadResString(20150)));
    EXPECT_EQ(Caption(row, Profile::kDirect), N(LoadResString(20331)));
    for (Profile::Line hidden : {Profile::kPersonalNote, Profile::kInternal, Profile::kPersonalLink})
        EXPECT_FALSE(Shows(row, hidden)) << hidden;
    // Two direct numbers: two lines of the container, each as wide as its
    // number (and the room to select it).
    EXPECT_EQ(row->GetDirectNumbers()->GetFixedHeight(), 56);
    for (int i : {0, 1}) {
        auto* number = static_cast<DuiLib::CRichEditUI*>(row->GetDirectNumbers()->GetItemAt(i));
        EXPECT_EQ(number->GetFixedWidth(), number->GetFitContentSize(9999).cx + 15) << i;
    }
    EXPECT_LT(row->GetDirectNumbers()->GetItemAt(0)->GetFixedWidth(),
              row->GetDirectNumbers()->GetItemAt(1)->GetFixedWidth());
    // The row is as high as its visible lines, and shows them all.
    const RECT rc = row->GetPos();
    EXPECT_GE(rc.bottom, row->GetLineLayout(Profile::kEmail)->GetPos().bottom);
    EXPECT_GT(rc.bottom - rc.top, 9 * 30);
}

TEST_F(InfoProfile, PhoneAndAddressLinesFollowWhatTheContactHolds) {
    struct Case {
        const char* what;
        const wchar_t *mobile, *profile, *email;
        bool profileShown;
        int profileCaption;
        bool emailEntry;
    } cases[] = {
        {"profile phone as the mobile", L"555 1", L"555 1", L"b@k.test", false, 0, true},
        {"no mobile", L"", L"555 2", L"b@k.test", true, 20326, true},
        {"both", L"555 1", L"555 2", L"", true, 20150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ben().phone = c.mobile;
        Ben().secondPhone = c.profile;
        Ben().email = c.email;
        Profile* row = AddProfile();
        EXPECT_EQ(Shows(row, Profile::kProfilePhone), c.profileShown);
        if (c.profileCaption) {
            EXPECT_EQ(Caption(row, Profile::kProfilePhone), N(LoadResString(c.profileCaption)));
        }
        // An empty address keeps its line but is no stop of the walk.
        EXPECT_TRUE(Shows(row, Profile::kEmail));
        const std::vector<std::string> entries = Entries(row);
        EXPECT_EQ(!entries.empty() && entries.back() == N(Text(c.email)), c.emailEntry);
        list->Remove(row);
    }
}

// Five direct numbers scroll in three lines; the next fill with two hides
// the other three edits, and one for which the phone manager has no numbers
// (no SIP record of the contact) hides the extension and direct lines.
TEST_F(InfoProfile, DirectNumbersScrollPastThreeAndARefillHidesTheRest) {
    DirectNumbers(L"", {L"1", L"2", L"3", L"4", L"5"});
    Profile* row = AddProfile();
    EXPECT_EQ(row->GetDirectNumbers()->GetCount(), 5);
    EXPECT_EQ(row->GetDirectNumbers()->GetFixedHeight(), 84);
    EXPECT_FALSE(Shows(row, Profile::kExtension));
    DirectNumbers(L"4410", {L"7", L"8"});
    Fill(row);
    int shown = 0;
    for (int i = 0; i < row->GetDirectNumbers()->GetCount(); ++i) shown += row->GetDirectNumbers()->GetItemAt(i)->IsVisible();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(row->GetDirectNumbers()->GetFixedHeight(), 56);
    EXPECT_TRUE(Shows(row, Profile::kExtension));
    const int withNumbers = row->GetEntryCount();

    phones.directMode = false;
    Fill(row);
    EXPECT_FALSE(Shows(row, Profile::kExtension));
    EXPECT_FALSE(Shows(row, Profile::kDirect));
    EXPECT_EQ(row->GetEntryCount(), withNumbers - 3);
}

// Which phone lines show follows the plug-in's capabilities, not whichever
// question the phone manager happens to answer.
TEST_F(InfoProfile, PhoneLinesFollowThePluginsCapabilities) {
    struct Case {
        const char* what;
        int directCapability, internalCapability;
        bool phonesHaveDirect, phonesHaveInternal;
        bool extension, direct, internal;
    } cases[] = {
        {"extension and direct numbers", 1, 1, true, true, true, true, false},
        {"internal number", 0, 1, true, true, false, false, true},
        {"direct numbers, none for the contact", 1, 0, false, true, false, false, false},
        {"internal number, none for the contact", 0, 1, true, false, false, false, false},
        {"neither", 0, 0, true, true, false, false, false},
    };
    phones.extension = L"4410";
    phones.direct = {L"555 0101"};
    phones.internal = L"2207";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sip.directNumbers = c.directCapability;
        sip.internalNumbers = c.internalCapability;
        phones.directMode = c.phonesHaveDirect;
        phones.internalMode = c.phonesHaveInternal;
        Profile* row = AddProfile();
        EXPECT_EQ(Shows(row, Profile::kExtension), c.extension);
        EXPECT_EQ(Shows(row, Profile::kDirect), c.direct);
        EXPECT_EQ(Shows(row, Profile::kInternal), c.internal);
        list->Remove(row);
    }
}

// The profile section refreshed while the panel is closed: the row is
// filled in a hidden list and is as high as its lines once the list shows.
TEST_F(InfoProfile, AProfileFilledInAHiddenListIsAsHighAsItsLines) {
    Profile* shown = AddProfile();
    const int height = shown->GetFixedHeight();
    ASSERT_GT(height, 6 * 30);
    list->Remove(shown);
    list->SetVisible(false);
    LayOut();
    auto* row = new Profile(Pm(), &controls);
    row->SetAccSink(&sinks);
    list->Add(row);
    Fill(row);
    list->SetVisible(true);
    LayOut();
    EXPECT_EQ(row->GetFixedHeight(), height);
    EXPECT_GE(row->GetPos().bottom, row->GetLineLayout(Profile::kEmail)->GetPos().bottom);
}

TEST_F(InfoProfile, ArrowKeysWalkTheValuesAndHandTheEndsToTheController) {
    Profile* row = AddProfile();
    const int last = row->GetEntryCount() - 1;
    ASSERT_GT(last, 1);
    row->FocusItem(false);  // arriving from below: the last value
    EXPECT_EQ(Focused(), row->GetEntry(last));
    EXPECT_TRUE(row->FindFocusedEntry());
    EXPECT_EQ(row->GetFocusedIndex(), last);
    row->MoveFocus(VK_DOWN);
    EXPECT_EQ(sinks.calls, (Calls{"focus in", "key 40 row 0"}));
    row->FocusItem(true);
    EXPECT_EQ(Focused(), row->GetEntry(0));
    row->MoveFocus(VK_DOWN);
    EXPECT_EQ(Focused(), row->GetEntry(1));
    row->MoveFocus(VK_UP);
    row->MoveFocus(VK_UP);
    EXPECT_EQ(Focused(), row->GetEntry(0));
    EXPECT_EQ(sinks.calls.back(), "key 38 row 0");
    // Leaving a value drops its selection.
    row->GetEntry(0)->SetSelAll();
    row->GetEntry(1)->SetFocus();
    long start = 0, end = 0;
    row->GetEntry(0)->GetSel(start, end);
    EXPECT_EQ(start, end);
}

// A right click on a value without a selection selects it all and opens
// the copy menu, whose command copies it; without the permission to copy
// there is no menu, and Ctrl+C in the value copies nothing.
TEST_F(InfoProfile, CopyingFollowsTheCopyPermission) {
    Profile* row = AddProfile();
    DuiLib::CRichEditUI* title = row->GetValueEdit(Profile::kJobTitle);
    ASSERT_NE(title, nullptr);
    ClearClipboard();
    for (int allowed : {1, 0}) {
        SCOPED_TRACE(allowed);
        M().chat.features[4] = allowed;
        title->SetFocus();
        title->SetSelNone();
        const POINT at = tktest::DuiHost::Centre(title->GetPos());
        window->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
        window->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
        CSafeDrawMenu* menu = row->GetCopyMenu();
        const bool offered = menu && menu->GetPendingOwner() == Hwnd();
        EXPECT_EQ(offered, allowed == 1);
        if (menu) menu->Close();
        if (offered) tktest::ExpectMenuShowsEveryItem(*menu, Hwnd(), 6);
        if (offered) {
            EXPECT_EQ(N(Text(title->GetSelText().GetData())), "Product designer");
            row->OnMenuCommand(94);
            EXPECT_EQ(tktest::ClipboardText(), L"Product designer");
            ClearClipboard();
        }
        title->SetSelAll();
        {
            tktest::HeldKeys ctrl({VK_CONTROL});
            Key('C');
        }
        EXPECT_EQ(tktest::ClipboardText(), allowed ? L"Product designer" : L"");
        ClearClipboard();
    }
    M().chat.features[4] = 1;
}

}  // namespace
