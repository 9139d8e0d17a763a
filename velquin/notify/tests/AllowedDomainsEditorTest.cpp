// The allowed-domains editor, opened the way the scheduling windows open it
// (its own window under an owner, with a sink of the test's) and driven with
// typed text, real clicks and keys: the domain rule, what a save hands the
// sink, the bad domain marked in red, the account's lock, closing without a
// save, and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <richedit.h>

#include <string>
#include <vector>

#include "CRichEditUI.h"
#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "notify/CEditDomainsWnd.h"
#include "strings/ResourceStrings.h"

namespace alloweddomainstest {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

std::string N(const W& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(W(text.GetData())); }
std::string S(int id) { return N(LoadResString(id)); }

struct Sink : IDomainsEditDoneSink {
    void OnDomainsEdited(const W& domains) override { saved.push_back(N(domains)); }
    std::vector<std::string> saved;
};

TEST(DomainRule, OneDomainMatchesThePatternWhole) {
    struct Case {
        const wchar_t* domain;
        bool valid;
    } cases[] = {
        {L"a.com", true},
        {L"kovrano.co.uk", true},
        {L"my-site_1.org", true},
        {L"x.abcdef", true},
        // A top level of 7 to 30 letters passes as the second branch's part.
        {L"x.abcdefg", true},
        {L"x.example.co.uk", true},
        {L"x.example.abcdefg", false},
        {L"x.a.b.c.d", false},
        {L"-a.com", false},
        {L"_a.com", false},
        {L"a-.com", true},
        {L"com", false},
        {L"a.com.", false},
        {L"a .com", false},
        {L"", false},
        {L"a@b.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidDomainName(c.domain), c.valid) << N(W(c.domain));
    // The longest label the pattern takes (63) and one more.
    EXPECT_TRUE(IsValidDomainName(W(std::wstring(63, L'a').c_str()) + L".com"));
    EXPECT_FALSE(IsValidDomainName(W(std::wstring(64, L'a').c_str()) + L".com"));
}

TEST(DomainRule, ASaveJoinsTheDomainsOrStopsAtTheFirstBadOne) {
    struct Case {
        const wchar_t* typed;
        std::vector<std::string> domains;
        const char* bad;
        int badStart;
    } cases[] = {
        {L" a.com ; b.co.uk,", {"a.com", "b.co.uk"}, "", -1},
        {L"a.com,,;b.com", {"a.com", "b.com"}, "", -1},
        {L"a.com,   ,b.com", {"a.com"}, "", -1},
        {L",;;,", {}, "", -1},
        {L"a.com, bad domain ,c.com", {"a.com"}, "bad domain", 7},
        {L"a.com;-b.com;c.com", {"a.com"}, "-b.com", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(W(c.typed)));
        const DomainListCheck check = CheckDomainList(c.typed);
        std::vector<std::string> domains;
        for (const W& d : check.domains) domains.push_back(N(d));
        EXPECT_EQ(domains, c.domains);
        EXPECT_EQ(N(check.bad), c.bad);
        EXPECT_EQ(check.badStart, c.badStart);
        EXPECT_EQ(check.ok(), !check.failed && !c.domains.empty());
    }
    EXPECT_TRUE(CheckDomainList(L" a.com ; b.co.uk,").ok());
    EXPECT_FALSE(CheckDomainList(L"a.com,   ,b.com").ok());
    EXPECT_FALSE(CheckDomainList(L",;;,").ok());
}

TEST(DomainRule, AMegabyteListHasADefinedResult) {
    // One long token fails at once; a megabyte of separators holds nothing.
    const DomainListCheck one = CheckDomainList(W(std::wstring(1 << 20, L'a').c_str()));
    EXPECT_TRUE(one.failed);
    EXPECT_EQ(one.badStart, 0);
    const DomainListCheck separators = CheckDomainList(W(std::wstring(1 << 20, L';').c_str()));
    EXPECT_FALSE(separators.failed);
    EXPECT_FALSE(separators.ok());
    std::wstring many;
    while (many.size() < (1u << 20)) many += L"kovrano.test;";
    const DomainListCheck valid = CheckDomainList(W(many.c_str()));
    EXPECT_TRUE(valid.ok());
    EXPECT_EQ(valid.domains.size(), many.size() / 13);
}

class AllowedDomainsEditor : public ModuleWindows {
protected:
    void TearDown() override {
        editor.reset();
        ModuleWindows::TearDown();
    }
    // Opens the editor over the main window as the scheduler does.
    CEditDomainsWnd* Open(const wchar_t* domains) {
        editor.reset(new CEditDomainsWnd(domains, &sink));
        if (!editor->Create(frame.GetHWND(), LoadResString(5254))) return nullptr;
        editor->SetDomainList(domains);
        editor->CenterAndShow(frame.GetHWND());
        Pump();
        LayOut(editor->GetHWND(), editor->GetPaintManager());
        return editor.get();
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(editor->GetPaintManager(), name);
    }
    DuiLib::CRichEditUI* Edit() { return C<DuiLib::CRichEditUI>(L"edit_domain_list"); }
    void ClickNamed(const wchar_t* name) {
        LayOut(editor->GetHWND(), editor->GetPaintManager());
        Click(editor->GetHWND(), C(name));
        Pump();
    }
    void Retype(const wchar_t* text) {
        ClickNamed(L"edit_domain_list");
        Edit()->SetSelAll();
        Type(editor->GetHWND(), text);
        Pump();
    }
    bool Shown(const wchar_t* name) { return C(name) && C(name)->IsVisible(); }
    COLORREF BackgroundAt(int position) {
        Edit()->SetSel(position, position + 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        Edit()->GetSelectionCharFormat(format);
        Edit()->SetSelNone();
        return format.crBackColor;
    }

    Sink sink;
    std::unique_ptr<CEditDomainsWnd> editor;
};

TEST_F(AllowedDomainsEditor, OpensWithTheListAtEitherScale) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        ASSERT_NE(Open(L"a.com,b.com"), nullptr);
        EXPECT_TRUE(editor->IsVisible());
        EXPECT_EQ(N(C(L"label_edit_domain_title")->GetText()), S(5241));
        EXPECT_EQ(N(C(L"label_sign_in")->GetText()), S(5242));
        EXPECT_EQ(N(C(L"button_save")->GetText()), S(5243));
        EXPECT_EQ(N(C(L"button_cancel")->GetText()), S(5244));
        EXPECT_EQ(N(Edit()->GetText()), "a.com,b.com");
        EXPECT_TRUE(Edit()->IsEnabled());
        EXPECT_TRUE(Shown(L"button_save"));
        EXPECT_FALSE(Shown(L"label_domain_error_info"));
        EXPECT_EQ(::GetWindow(editor->GetHWND(), GW_OWNER), frame.GetHWND());
        EXPECT_EQ(Calls("Account.IsJoinDomainsLocked"), 1);
        editor.reset();
        Pump();
        env.Log().Clear();
    }
}

TEST_F(AllowedDomainsEditor, ASaveReportsTheJoinedListOnceAndCloses) {
    ASSERT_NE(Open(L""), nullptr);
    Retype(L" a.com ; b.co.uk,");
    EXPECT_TRUE(C(L"button_save")->IsEnabled());
    ClickNamed(L"button_save");
    EXPECT_EQ(sink.saved, (std::vector<std::string>{"a.com,b.co.uk"}));
    EXPECT_EQ(N(editor->Domains()), "a.com,b.co.uk");
    EXPECT_FALSE(editor->IsWindow());
}

TEST_F(AllowedDomainsEditor, TheFirstBadDomainIsMarkedAndTheWindowStays) {
    ASSERT_NE(Open(L"a.com, x.example.abcdefg ,c.com"), nullptr);
    ClickNamed(L"button_save");
    EXPECT_TRUE(sink.saved.empty());
    EXPECT_TRUE(editor->IsWindowVisible());
    EXPECT_TRUE(Shown(L"label_domain_error_info"));
    EXPECT_EQ(N(C(L"label_domain_error_info")->GetText()), S(5245));
    EXPECT_EQ(N(W(Edit()->GetNormalImage())), "res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'");
    EXPECT_EQ(N(W(Edit()->GetFocusedImage())), "res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'");
    EXPECT_EQ(BackgroundAt(1), 0xFFFFFFu);
    EXPECT_EQ(BackgroundAt(7), CEditDomainsWnd::kBadDomainBackground);
    EXPECT_EQ(BackgroundAt(23), CEditDomainsWnd::kBadDomainBackground);
    EXPECT_EQ(BackgroundAt(26), 0xFFFFFFu);

    // Mended, the save goes through and the normal pictures come back.
    Edit()->SetText(L"a.com,c.com");
    ClickNamed(L"button_save");
    EXPECT_EQ(sink.saved, (std::vector<std::string>{"a.com,c.com"}));
}

TEST_F(AllowedDomainsEditor, BlanksOrSeparatorsOnlyAreAnErrorWithNothingMarked) {
    for (const wchar_t* typed : {L"a.com,   ,b.com", L",;;,"}) {
        SCOPED_TRACE(N(W(typed)));
        ASSERT_NE(Open(typed), nullptr);
        ClickNamed(L"button_save");
        EXPECT_TRUE(Shown(L"label_domain_error_info"));
        EXPECT_EQ(BackgroundAt(1), BackgroundAt(0));
        EXPECT_NE(BackgroundAt(0), CEditDomainsWnd::kBadDomainBackground);
        EXPECT_TRUE(editor->IsWindowVisible());
    }
    EXPECT_TRUE(sink.saved.empty());
}

TEST_F(AllowedDomainsEditor, EmptyTextDisablesSave) {
    ASSERT_NE(Open(L"a.com"), nullptr);
    Edit()->SetText(L"");
    Pump();
    EXPECT_FALSE(C(L"button_save")->IsEnabled());
    Retype(L"b.com");
    EXPECT_TRUE(C(L"button_save")->IsEnabled());
}

TEST_F(AllowedDomainsEditor, CancelEscapeAndTheCaptionCloseWithoutReporting) {
    const char* ways[] = {"cancel", "escape", "caption"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ASSERT_NE(Open(L"a.com"), nullptr);
        const std::string how = way;
        if (how == "cancel") ClickNamed(L"button_cancel");
        else if (how == "escape") Key(editor->GetHWND(), VK_ESCAPE);
        else ::SendMessageW(editor->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
        EXPECT_FALSE(editor->IsWindow());
    }
    EXPECT_TRUE(sink.saved.empty());
}

TEST_F(AllowedDomainsEditor, TheAccountsLockLeavesOnlyClose) {
    env.App().Script().joinDomainsLocked = 1;
    ASSERT_NE(Open(L"a.com"), nullptr);
    EXPECT_FALSE(Edit()->IsEnabled());
    EXPECT_FALSE(Shown(L"button_save"));
    EXPECT_EQ(N(C(L"button_cancel")->GetText()), S(5247));
    ClickNamed(L"button_cancel");
    EXPECT_FALSE(editor->IsWindow());
    // Without an account object nothing is locked.
    env.App().Script().hasAccountObject = 0;
    ASSERT_NE(Open(L"a.com"), nullptr);
    EXPECT_TRUE(Edit()->IsEnabled());
    EXPECT_TRUE(Shown(L"button_save"));
}

TEST_F(AllowedDomainsEditor, BadInputHasADefinedResult) {
    // A long bad domain is marked without hanging.
    const std::wstring huge(1 << 18, L'a');
    ASSERT_NE(Open(huge.c_str()), nullptr);
    ClickNamed(L"button_save");
    EXPECT_TRUE(Shown(L"label_domain_error_info"));
    EXPECT_TRUE(sink.saved.empty());
    // Saved, then the window destroyed and the object deleted before the
    // close it posted arrives: the sink heard once, nothing else happens.
    Edit()->SetText(L"a.com");
    LayOut(editor->GetHWND(), editor->GetPaintManager());
    Click(editor->GetHWND(), C(L"button_save"));
    editor->DestroyOwnWindow();
    editor.reset();
    Pump();
    EXPECT_EQ(sink.saved, (std::vector<std::string>{"a.com"}));
}

}  // namespace alloweddomainstest
