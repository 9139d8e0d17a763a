// The directory's rows in a real window: what a contact row reports for the
// mouse and its buttons, when its actions show, its presence and request
// looks, how name and signature share the width, the section header's
// options, screen-reader texts and state, and the hint's connect link.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleContacts.h"
#include "StartedModule.h"
#include "TestImages.h"
#include "ToolkitTestSupport.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryDataSource.h"
#include "contacts/CContactsDirectoryEventHandler.h"
#include "contacts/CContactsHintItem.h"
#include "contacts/CGroupsCategoryItem.h"
#include "controls/CNewAvatarUI.h"
#include "RecordingShell.h"
#include "host/HostContacts.h"
#include "host/HostMessenger.h"
#include "list/CCustomizeHoverListUI.h"
#include "strings/ResourceStrings.h"

namespace directoryrows_test {

using Text = Cmm::CStringT<wchar_t>;
constexpr const wchar_t* kAnn = L"ann@contacts.test";

std::string N(const Text& t) { return std::string(t.c_str(), t.c_str() + t.GetLength()); }

// Every report as a line: "chat 0", "menu 0 ann@... 0 1 1", ...
class Recorder : public CContactsDirectoryEventHandler, public CContactsDirectoryDataSource {
public:
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
    void OnCategoryToggle(int index, int kind, const Text& id) override {
        Add("toggle " + std::to_string(index) + " " + std::to_string(kind) + " " + N(id));
    }
    void ShowDetail(int index, const Text&) override { Add("detail " + std::to_string(index)); }
    void OnItemHover(int index, bool hovered) override {
        Add("hover " + std::to_string(index) + " " + std::to_string(hovered));
    }
    void OnItemSelect(int index, bool selected) override {
        Add("select " + std::to_string(index) + " " + std::to_string(selected));
    }
    void OnListScroll() override { Add("scroll"); }
    void OnBuddyMenu(int index, const Text& id, int keyboard, int right, int folded) override {
        Add("menu " + std::to_string(index) + " " + N(id) + " " + std::to_string(keyboard) + " " +
            std::to_string(right) + " " + std::to_string(folded));
    }
    void OnBuddyChat(int index) override {
        Add("chat " + std::to_string(index));
        if (onChat) onChat();
    }
    void OnBuddySession(int index) override { Add("session " + std::to_string(index)); }
    void OnBuddyMeet(int index, int video) override {
        Add("meet " + std::to_string(index) + " " + std::to_string(video));
    }
    void OnBuddyPhone(int index) override { Add("phone " + std::to_string(index)); }
    void OnBuddyEmail(int index) override { Add("email " + std::to_string(index)); }
    void OnRequestAccept(int index) override { Add("accept " + std::to_string(index)); }
    void OnRequestIgnore(int index) override { Add("ignore " + std::to_string(index)); }
    void OnCategoryOptions(int index, const Text& id) override {
        Add("options " + std::to_string(index) + " " + N(id));
    }
    void OnKeyboardSelect(int index) override { Add("keyboard " + std::to_string(index)); }
    int GetMeetWithVideo(int) override { return withVideo; }

    void Add(const std::string& line) {
        if (!quiet) lines.push_back(line);
    }
    // The lines of one kind ("chat", "menu", ...).
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;
    int withVideo = 1;
    bool quiet = false;
    std::function<void()> onChat;
};

class DirectoryRows : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        env.App().EditData().contacts.push_back(samplecontacts::Buddy(kAnn, L"Ann Berg"));
        list = new CCustomizeHoverListUI();
        list->SetBkColor(0xFFFFFFFF);
        host = std::make_unique<tktest::DuiHost>(list, 420, 300);
    }
    void TearDown() override {
        // Pooled rows are the test's: out of the list first.
        for (DuiLib::CControlUI* row : pooled) {
            list->Remove(row, true);
            delete row;
        }
        host.reset();
        StartedModule::TearDown();
    }
    CContactsBuddyItem* AddBuddy(const wchar_t* id, const wchar_t* name, CContactsDirectoryEventHandler* handler) {
        auto* row = new CContactsBuddyItem(&host->pm, handler, &recorder);
        list->Add(row);
        pooled.push_back(row);
        row->SetId(id);
        row->SetGroupId(L"group-0");
        row->SetText(name);
        host->Layout();
        return row;
    }
    CContactsCategoryItem* AddCategory(int kind, const wchar_t* id, const wchar_t* name) {
        auto* row = new CContactsCategoryItem(&host->pm, &recorder);
        list->Add(row);
        pooled.push_back(row);
        row->SetCategoryKind(kind);
        row->SetId(id);
        row->SetText(name);
        host->Layout();
        return row;
    }
    // Hovers a row as the pointer does (the list tells the row).
    void Hover(DuiLib::CControlUI* row) { host->MouseMove(tktest::DuiHost::Centre(row->GetPos())); }
    void Click(DuiLib::CControlUI* control) {
        host->Click(tktest::DuiHost::Centre(control->GetPos()));
        vqtest::Pump();
    }
    // Shows the buttons as the controller does for a hovered ordinary row.
    void ShowActions(CContactsBuddyItem* row) {
        Hover(row);
        row->ShowActionButtons(true);
        row->SetChatButton(true, true);
        row->SetMeetButton(true, true, true);
        row->SetPhoneButton(true, true);
        row->SetSessionButton(true, true);
        row->SetMoreButton(true);
        host->Layout();
    }

    Recorder recorder;
    CCustomizeHoverListUI* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    std::vector<DuiLib::CControlUI*> pooled;
};

TEST_F(DirectoryRows, AContactRowReportsItsButtonsAndClicks) {
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ann Berg", &recorder);
    ShowActions(row);
    // With the chat button showing, the text message is folded into it.
    EXPECT_TRUE(row->IsSessionFolded());
    EXPECT_FALSE(row->GetSessionButton()->IsVisible());
    recorder.lines.clear();
    recorder.withVideo = 0;
    for (DuiLib::CButtonUI* button : {row->GetChatButton(), row->GetMeetButton(), row->GetPhoneButton(),
                                      row->GetMoreButton()}) {
        ASSERT_TRUE(button->IsVisible());
        Click(button);
        Hover(row);
    }
    EXPECT_EQ(recorder.Of("chat"), (std::vector<std::string>{"chat 0"}));
    EXPECT_EQ(recorder.Of("meet"), (std::vector<std::string>{"meet 0 0"}));
    EXPECT_EQ(recorder.Of("phone"), (std::vector<std::string>{"phone 0"}));
    EXPECT_EQ(recorder.Of("menu"), (std::vector<std::string>{"menu 0 ann@contacts.test 0 0 1"}));
    recorder.lines.clear();
    const POINT centre = {row->GetPos().left + 60, (row->GetPos().top + row->GetPos().bottom) / 2};
    host->Send(WM_LBUTTONDBLCLK, MK_LBUTTON, tktest::At(centre.x, centre.y));
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(centre.x, centre.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(centre.x, centre.y));
    EXPECT_EQ(recorder.Of("chat"), (std::vector<std::string>{"chat 0"}));
    EXPECT_EQ(recorder.Of("menu"), (std::vector<std::string>{"menu 0 ann@contacts.test 0 1 1"}));
    // Without the chat button the text message has its own button.
    row->SetChatButton(false, true);
    row->SetSessionButton(true, true);
    EXPECT_FALSE(row->IsSessionFolded());
    ASSERT_TRUE(row->GetSessionButton()->IsVisible());
    recorder.lines.clear();
    host->Layout();
    Click(row->GetSessionButton());
    EXPECT_EQ(recorder.Of("session"), (std::vector<std::string>{"session 0"}));
}

// Hover and selection reach the handler after the row's own change, once.
TEST_F(DirectoryRows, HoverAndSelectionAreReportedWhenTheyChange) {
    AddBuddy(L"ben@contacts.test", L"Ben Ortiz", &recorder);
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ann Berg", &recorder);
    recorder.lines.clear();
    Hover(row);
    Hover(row);
    EXPECT_EQ(recorder.Of("hover"), (std::vector<std::string>{"hover 1 1"}));
    Click(row);
    Click(row);
    EXPECT_EQ(recorder.Of("select"), (std::vector<std::string>{"select 1 1"}));
    EXPECT_TRUE(row->IsSelected());
}

// A row without handler is inert; a row taken out of the list by its own
// double click stops there.
TEST_F(DirectoryRows, AnInertRowAndARowRemovedInItsOwnClick) {
    CContactsBuddyItem* inert = AddBuddy(L"inert@contacts.test", L"Inert", nullptr);
    const POINT at = tktest::DuiHost::Centre(inert->GetPos());
    host->Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_LBUTTONUP, 0, tktest::At(at.x, at.y));
    EXPECT_FALSE(inert->IsSelected());
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ann Berg", &recorder);
    recorder.onChat = [&] { list->Remove(row, true); };
    const POINT centre = tktest::DuiHost::Centre(row->GetPos());
    host->Send(WM_LBUTTONDBLCLK, MK_LBUTTON, tktest::At(centre.x, centre.y));
    vqtest::Pump();
    EXPECT_EQ(recorder.Of("chat").size(), 1u);
    EXPECT_EQ(list->GetItemIndex(row), -1);
}

TEST_F(DirectoryRows, AnAccountOfType1ShowsNoActions) {
    env.App().EditData().contacts.back().accountType = 1;
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ann Berg", &recorder);
    ShowActions(row);
    for (DuiLib::CButtonUI* button : {row->GetChatButton(), row->GetMeetButton(), row->GetPhoneButton(),
                                      row->GetMoreButton()})
        EXPECT_FALSE(button->IsVisible());
}

TEST_F(DirectoryRows, PresenceAndRequestLooks) {
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ann Berg", &recorder);
    // Presence 8 shows the red status label, lighter while selected.
    row->SetPresence(8, true);
    ASSERT_NE(row->GetStatusLabel(), nullptr);
    EXPECT_TRUE(row->GetStatusLabel()->IsVisible());
    EXPECT_EQ(row->GetStatusLabel()->GetTextColor(), 0xFFFF4242u);
    row->SetSelectedLook(true);
    EXPECT_EQ(row->GetStatusLabel()->GetTextColor(), 0xFFFF6060u);
    row->SetSelectedLook(false);
    row->SetPresence(3, true);
    EXPECT_FALSE(row->GetStatusLabel()->IsVisible());
    EXPECT_FALSE(row->GetAvatar()->GetPresenceImage().IsEmpty());
    // A received request from someone not yet a contact shows no picture and
    // no presence; from a contact it does, never in the selected variant.
    row->SetRequestMode(CContactsBuddyItem::kReceivedRequest);
    const std::wstring picture = vqtest::MakeTempDir(L"rows") + L"\\ann.png";
    tktest::WriteImage(picture, 32, 32, [](int, int) { return 0xFF3366CCu; });
    row->SetAvatarImage(picture.c_str(), false);
    row->SetPresence(3, false);
    EXPECT_TRUE(row->GetAvatar()->GetImagePath().IsEmpty());
    EXPECT_EQ(row->GetPresence(), -1);
    EXPECT_TRUE(row->GetAvatar()->GetPresenceImage().IsEmpty());
    row->SetAvatarImage(picture.c_str(), true);
    row->SetPresence(3, true);
    EXPECT_EQ(std::wstring(row->GetAvatar()->GetImagePath().c_str()), picture);
    const Text unselected = row->GetAvatar()->GetPresenceImage();
    row->SetSelectedLook(true);
    EXPECT_EQ(row->GetAvatar()->GetPresenceImage(), unselected);
    // Accept and ignore report; the sent form reads its own text.
    row->ShowRequestButtons(true);
    host->Layout();
    ASSERT_TRUE(row->GetAcceptButton() && row->GetAcceptButton()->IsVisible());
    recorder.lines.clear();
    Click(row->GetAcceptButton());
    Click(row->GetIgnoreButton());
    EXPECT_EQ(recorder.Of("accept"), (std::vector<std::string>{"accept 0"}));
    EXPECT_EQ(recorder.Of("ignore"), (std::vector<std::string>{"ignore 0"}));
    row->SetRequestMode(CContactsBuddyItem::kSentRequest);
    EXPECT_TRUE(row->GetStatusLabel()->IsVisible());
    EXPECT_EQ(Text(row->GetStatusLabel()->GetText().GetData()), LoadResString(20115));
    // Reset brings the row back clean for the pool.
    row->Reset();
    EXPECT_EQ(row->GetRequestMode(), CContactsBuddyItem::kOrdinary);
    EXPECT_TRUE(row->GetId().IsEmpty() && row->GetGroupId().IsEmpty() && row->GetText().IsEmpty());
    EXPECT_FALSE(row->GetStatusLabel()->IsVisible());
    EXPECT_FALSE(row->IsSelected() || row->IsHot() || row->IsSelectedLook());
}

// A narrow row cuts name and signature and hides the spacer; a wide one
// lets both labels grow and the spacer push the buttons right.
TEST_F(DirectoryRows, NameAndSignatureShareTheWidth) {
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Annabelle Berg-Lindqvist of the Northern Office", &recorder);
    row->SetSecondText(L"Designing the onboarding flow for the new clients this quarter");
    ShowActions(row);
    for (int width : {260, 1400}) {
        SCOPED_TRACE(width);
        ::SetWindowPos(host->GetHWND(), nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
        host->Layout();
        row->Relayout();
        host->Layout();
        const bool narrow = width < 1000;
        EXPECT_EQ(row->GetNameLabel()->GetMaxWidth() == 9999, !narrow);
        EXPECT_EQ(row->GetSignatureLabel()->GetMaxWidth() == 9999, !narrow);
        ASSERT_NE(row->GetSpacer(), nullptr);
        EXPECT_EQ(row->GetSpacer()->IsVisible(), !narrow);
        EXPECT_EQ(tktest::TextCutOff(row->GetNameLabel()) > 0, narrow);
        // The buttons stay inside the row.
        EXPECT_LE(row->GetMoreButton()->GetPos().right, row->GetPos().right);
    }
}

// Beside a request's buttons or its sent-request label, a name that has
// room shows whole.
TEST_F(DirectoryRows, RequestRowsShowNamesThatFitWhole) {
    // Filled before the list is first laid out, as the controller fills
    // rows it has just taken from the pool.
    auto* received = new CContactsBuddyItem(&host->pm, &recorder, &recorder);
    auto* sent = new CContactsBuddyItem(&host->pm, &recorder, &recorder);
    for (CContactsBuddyItem* row : {received, sent}) {
        list->Add(row);
        pooled.push_back(row);
    }
    received->SetText(L"Omar Farouk");
    received->SetRequestMode(CContactsBuddyItem::kReceivedRequest);
    received->ShowRequestButtons(true);
    sent->SetText(L"Zoe Park");
    sent->SetRequestMode(CContactsBuddyItem::kSentRequest);
    host->Layout();
    for (CContactsBuddyItem* row : {received, sent}) row->Relayout();
    host->Layout();
    EXPECT_EQ(tktest::TextCutOff(received->GetNameLabel()), 0);
    EXPECT_EQ(tktest::TextCutOff(sent->GetNameLabel()), 0);
    EXPECT_EQ(tktest::TextCutOff(sent->GetStatusLabel()), 0);
    EXPECT_LE(received->GetNameLabel()->GetPos().right, received->GetAcceptButton()->GetPos().left);
    // The buttons stay inside the row's inner area.
    auto* inner = static_cast<DuiLib::CContainerUI*>(received->GetRequestBar()->GetParent());
    EXPECT_LE(received->GetIgnoreButton()->GetPos().right, inner->GetPos().right - inner->GetInset(true).right);
}

// Empty and very long texts: the row keeps its buttons inside and its
// screen-reader text whole; an empty signature hides its line.
TEST_F(DirectoryRows, EmptyAndVeryLongTexts) {
    const std::wstring longText(10000, L'w');
    for (const std::wstring& text : {std::wstring(), longText}) {
        SCOPED_TRACE(text.size());
        CContactsBuddyItem* row = AddBuddy(kAnn, text.c_str(), &recorder);
        row->SetSecondText(text.c_str());
        ShowActions(row);
        row->Relayout();
        host->Layout();
        EXPECT_EQ(row->GetSignatureLabel()->IsVisible(), !text.empty());
        EXPECT_LE(row->GetMoreButton()->GetPos().right, row->GetPos().right);
        EXPECT_EQ(row->GetText().GetLength(), static_cast<int>(text.size()));
        EXPECT_EQ(std::wstring(row->GetAccDisplayName().GetData()).compare(0, text.size(), text), 0);
        CContactsCategoryItem* section = AddCategory(1, text.c_str(), text.c_str());
        EXPECT_GE(section->GetNameLabel()->GetFixedWidth(), 0);
    }
}

// A row's texts stand level with its picture: a contact's name (alone or
// over its signature) and bell at the avatar's middle, a section's arrow at
// its name's middle; the widest presence badge (do not disturb) stays off
// the avatar's initials.
int MiddleOf(const RECT& r) { return (r.top + r.bottom) / 2; }

TEST_F(DirectoryRows, TextsStandLevelWithTheirPictures) {
    CContactsBuddyItem* row = AddBuddy(kAnn, L"Ivan Petrov", &recorder);
    row->SetPresence(3, true);
    row->GetAlertBell()->SetVisible(true);
    host->Layout();
    const RECT avatar = row->GetAvatar()->GetPos();
    for (const wchar_t* signature : {L"", L"On call this week"}) {
        SCOPED_TRACE(signature[0] ? "with signature" : "name alone");
        row->SetSecondText(signature);
        host->Layout();
        const RECT name = row->GetNameLabel()->GetPos();
        const RECT text = {name.left, name.top, name.right,
                           signature[0] ? row->GetSignatureLabel()->GetPos().bottom : name.bottom};
        EXPECT_LE(std::abs(MiddleOf(text) - MiddleOf(avatar)), 1) << "text " << text.top << "-" << text.bottom
                                                                  << ", avatar " << avatar.top << "-" << avatar.bottom;
        EXPECT_LE(std::abs(MiddleOf(row->GetAlertBell()->GetPos()) - MiddleOf(avatar)), 1);
    }
    // The badge and the ring around it against the initials drawn in the
    // middle of the control.
    CNewAvatarUI* face = row->GetAvatar();
    ASSERT_FALSE(face->GetPresenceImage().IsEmpty());
    const SIZE badge = face->GetBadgeSize();
    ASSERT_GT(badge.cx, badge.cy) << "the do-not-disturb badge is the wide one";
    const RECT ring = {avatar.right - badge.cx - 2, avatar.top - 2, avatar.right + 2, avatar.top + badge.cy + 2};
    ASSERT_EQ(N(face->GetInitials()), "IP");
    const SIZE initials = DuiLib::CRenderEngine::GetTextSize(host->pm.GetPaintDC(), &host->pm, face->GetInitials().c_str(),
                                                             face->m_iFont, DT_SINGLELINE);
    const int centreX = (avatar.left + avatar.right) / 2;
    // The capitals' ink: the text line centred in the control, from below
    // the font's internal leading down to its baseline.
    TEXTMETRICW metrics = {};
    HDC dc = host->pm.GetPaintDC();
    HGDIOBJ old = ::SelectObject(dc, host->pm.GetFont(face->m_iFont));
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    const int lineTop = MiddleOf(avatar) - initials.cy / 2;
    const RECT ink = {centreX - initials.cx / 2, lineTop + metrics.tmInternalLeading, centreX + initials.cx / 2,
                      lineTop + metrics.tmAscent};
    RECT overlap = {};
    EXPECT_FALSE(::IntersectRect(&overlap, &ring, &ink))
        << "badge " << ring.left << "," << ring.top << "-" << ring.right << "," << ring.bottom << " initials " << ink.left
        << "," << ink.top << "-" << ink.right << "," << ink.bottom;

    CContactsCategoryItem* section = AddCategory(1, L"group-1", L"Colleagues");
    host->Layout();
    // The arrow is the name label's picture at 4-20 of its height; the name
    // is centred in the label.
    const RECT label = section->GetNameLabel()->GetPos();
    EXPECT_EQ(label.top + 12, MiddleOf(label));
    EXPECT_LE(std::abs(MiddleOf(label) - MiddleOf(section->GetPos())), 1);
}

TEST_F(DirectoryRows, ASectionHeaderTogglesAndOffersACustomGroupsOptions) {
    CContactsCategoryItem* custom = AddCategory(CContactsCategoryItem::kCustomGroupKind, L"custom-1", L"Designers");
    CContactsCategoryItem* plain = AddCategory(1, L"group-1", L"Colleagues");
    custom->SetMemberCount(4);
    for (CContactsCategoryItem* row : {custom, plain}) row->ShowOptionsButton(true);
    host->Layout();
    EXPECT_TRUE(custom->GetOptionsButton()->IsVisible());
    EXPECT_FALSE(custom->GetCountLabel()->IsVisible());
    EXPECT_FALSE(plain->GetOptionsButton()->IsVisible());
    EXPECT_TRUE(plain->GetCountLabel()->IsVisible());
    recorder.lines.clear();
    Click(custom->GetOptionsButton());
    EXPECT_EQ(recorder.Of("options"), (std::vector<std::string>{"options 0 custom-1"}));
    Click(plain);
    EXPECT_EQ(recorder.Of("toggle"), (std::vector<std::string>{"toggle 1 1 group-1"}));
}

TEST_F(DirectoryRows, ScreenReadersHearTheSections) {
    CContactsCategoryItem* row = AddCategory(1, L"group-1", L"Requests");
    const struct {
        const char* name;
        const wchar_t* unread;
        int members;
        std::wstring expected;
    } cases[] = {
        {"150 unread, 2 members", L"150", 2, std::wstring(L"Requests, ") +
                                                  [] {
                                                      Text t;
                                                      t.Format(LoadResString(64034).c_str(), 99);
                                                      return std::wstring(t.c_str());
                                                  }() + L", " + L"2 contacts"},
        {"1 unread, 1 member", L"1", 1, std::wstring(L"Requests, ") + LoadResString(64035).c_str() + L", " +
                                           LoadResString(33182).c_str()},
        {"no members", nullptr, 0, L"Requests, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row->SetUnread(c.unread ? c.unread : L"", c.unread != nullptr);
        row->SetMemberCount(c.members);
        EXPECT_EQ(std::wstring(row->GetAccDisplayName().GetData()), c.expected);
    }
    // The state (collapsed, expanded, selected) is the directory panel's
    // one answer (DirectoryList.CategoryRowsTellScreenReadersTheirState): a
    // row outside a directory answers no state query of its own.
    int answered = 0;
    DWORD state = 0;
    DuiLib::TNotifyUI query;
    query.pSender = row;
    query.sType = L"query_acc_status";
    query.wParam = reinterpret_cast<WPARAM>(&answered);
    query.lParam = reinterpret_cast<LPARAM>(&state);
    host->pm.SendNotify(query);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(state, 0u);
}

// The hint's link connects the contacts source through the contacts
// manager; a plain hint has no link.
TEST_F(DirectoryRows, TheConnectLinkStartsConnecting) {
    auto* hint = new CContactsHintItem(&host->pm, &recorder);
    list->Add(hint);
    hint->SetHint(L"Connect your contacts", true);
    host->Layout();
    EXPECT_TRUE(hint->IsLinkShown());
    EXPECT_FALSE(hint->GetHintLabel()->IsVisible());
    EXPECT_EQ(std::wstring(hint->GetAccDisplayName().GetData()), L"Connect your contacts");
    // The link's place is known once it has been drawn.
    host->PaintOffscreen(420, 300);
    const RECT link = hint->GetLink()->GetPos();
    const POINT on = {link.left + 20, (link.top + link.bottom) / 2};
    // Without an address the host connects the source itself; with one,
    // the address opens through the one opener. Either way the integration
    // ends switched on.
    RecordingShell shell;
    HostContactsServices& integration = env.App().ContactsServices();
    env.Log().Clear();
    host->Click(on);
    EXPECT_EQ(env.Log().Count("ContactsIntegration.StartConnection"), 1);
    EXPECT_EQ(integration.enabled, 1);
    EXPECT_TRUE(shell.calls.empty());
    integration.connectAddress = L"https://contacts.kovrano.test/connect";
    integration.enabled = 0;
    env.Log().Clear();
    host->Click(on);
    EXPECT_EQ(env.Log().Count("ContactsIntegration.StartConnection"), 0);
    EXPECT_EQ(shell.calls, std::vector<std::wstring>{L"open|https://contacts.kovrano.test/connect|"});
    EXPECT_EQ(integration.enabled, 1);
    hint->SetHint(L"No contacts yet", false);
    EXPECT_FALSE(hint->IsLinkShown());
    EXPECT_EQ(N(hint->GetHint(false)), "No contacts yet");
    auto* title = new CGroupsCategoryItem(&host->pm);
    list->Add(title);
    title->SetText(L"Contact groups");
    EXPECT_EQ(std::wstring(title->GetAccDisplayName().GetData()), L"Contact groups");
}

}  // namespace directoryrows_test
