// The app-template message's answers to its rich edits: selection and link
// menus on the shared template menu, and what a click on a link does.
#include "chat/messages/template/CTemplateLinkActions.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/MessageLinkRules.h"
#include "chat/messages/MeetingJoinRequest.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/template/CMarkdownSafeDrawMenu.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/LinkDetection.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringCopy = 2610;
const int kStringCall = 2611;
const int kStringMeeting = 2902;

void AddEntry(IDrawMenu* menu, int id, int stringId, bool enabled = true) {
    menu->AddItem(id, LoadResString(stringId).c_str(), nullptr, -1, -1, false, 22, 0, nullptr, nullptr);
    menu->EnableItem(id, enabled);
}

// Whether the host is in no meeting (the meeting entry needs that).
bool IsMeetingIdle() {
    CChatSessionService* service = GetChatSessionService();
    int state = 0;
    int64_t number = 0;
    return service && service->GetMeetingState(state, number) && state == 0;
}

}  // namespace

CTemplateLinkActions::~CTemplateLinkActions() { DropMarkdownMenu(); }

void CTemplateLinkActions::HoldMarkdownMenu() {
    DuiLib::CPaintManagerUI* manager = m_linkOwner ? m_linkOwner->GetManager() : nullptr;
    AcquireMarkdownMenu(m_holdsMarkdownMenu, manager ? manager->GetPaintWindow() : nullptr);
}

void CTemplateLinkActions::DropMarkdownMenu() { ReleaseMarkdownMenu(m_holdsMarkdownMenu); }

LRESULT CTemplateLinkActions::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    DuiLib::CPaintManagerUI* manager = m_linkOwner ? m_linkOwner->GetManager() : nullptr;
    if (uMsg == WM_CONTEXTMENU && manager) {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(manager->GetPaintWindow(), &point);
        DuiLib::CControlUI* control = manager->FindControl(point);
        if (!control) return 0;
        bHandled = true;
        auto* edit = dynamic_cast<CMarkdownUIRichEdit*>(control);
        long start = 0, end = 0;
        if (edit) edit->GetSel(start, end);
        if (edit && start < end) ShowSelectionMenu(edit);
    } else if (uMsg == WM_MARKDOWN_REGISTERED_LINK && wParam) {
        auto* edit = reinterpret_cast<CMarkdownUIRichEdit*>(wParam);
        const TemplateLinkRange link = edit->GetCurrentLink();
        OnTemplateLinkClicked(link, m_linkOwner);
    }
    return 0;
}

bool CTemplateLinkActions::TrackMenuAtCursor() {
    CMarkdownSafeDrawMenu* menu = GetMarkdownMenu();
    DuiLib::CPaintManagerUI* manager = m_linkOwner ? m_linkOwner->GetManager() : nullptr;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!menu || !window) return false;
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    const UINT scale = manager->GetScaleFactor();
    point = {DuiLib::CHighDpi::ToLogicByFactor(point.x, scale), DuiLib::CHighDpi::ToLogicByFactor(point.y, scale)};
    menu->sink = this;
    menu->CreateMenuWindow(window);
    menu->Show(window, point, false, true, 0, false, false, nullptr);
    return true;
}

void CTemplateLinkActions::ShowSelectionMenu(CMarkdownUIRichEdit* edit) {
    CMarkdownSafeDrawMenu* menu = GetMarkdownMenu();
    if (!edit || !IsMessageCopyAllowed() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    AddEntry(menu, kTemplateMenuCopySelection, kStringCopy);
    m_menuEdit = edit;
    m_menuEditLife = edit->GetLifeToken();
    TrackMenuAtCursor();
}

void CTemplateLinkActions::ShowLinkMenu(const TemplateLinkRange& link) {
    CMarkdownSafeDrawMenu* menu = GetMarkdownMenu();
    if (!GetHostAppAPI() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    m_menuLink = link;
    const bool canCall = CanCallThroughPlugin(GetSipcallPluginManager());
    if (link.kind == kLinkUrl) {
        int phone = 0, meeting = 0;
        Text digits;
        FindPhoneNumbers(Text(link.data.GetData()), &phone, &meeting, &digits);
        if (meeting) {
            AddEntry(menu, kTemplateMenuMeeting, kStringMeeting, IsMeetingIdle());
            m_menuPhoneNumber = digits;
        }
        if (phone && canCall) AddEntry(menu, kTemplateMenuCall, kStringCall);
    } else if (link.kind == kLinkPhone && canCall) {
        AddEntry(menu, kTemplateMenuCall, kStringCall);
    }
    if (IsMessageCopyAllowed()) AddEntry(menu, kTemplateMenuCopyLink, kStringCopy);
    TrackMenuAtCursor();
}

void CTemplateLinkActions::OnTemplateLinkClicked(const TemplateLinkRange& link, DuiLib::CControlUI* /*item*/) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    const Text target(link.data.GetData());
    switch (link.kind) {
    case kLinkUrl:
        // A link the host takes itself (a meeting's) is the host's.
        if (FindPhoneNumbers(target, nullptr, nullptr, nullptr)) ShowLinkMenu(link);
        else if (!service->AcceptsMessageLink(target)) OpenUrlAsync(target);
        break;
    case kLinkPhone:
        if (target != Text(link.text.GetData())) ShowLinkMenu(link);
        else CallPhoneNumber(target);
        break;
    case kLinkEmail:
        // The address goes to the opener encoded, so nothing in it can
        // become another part of the mail link.
        if (IsValidEmailAddress(target)) OpenUrlAsync(MailtoLinkOf(target));
        break;
    case kLinkUser: {
        if (!target.IsEmpty() && service->GetSession(target, 0))
            if (CChatUIManager* chats = GetChatUIManagerImpl()) chats->OpenSession(target, 1);
        if (CHVWndContainer::GetInstance().IsHoverProfileCardVisible()) OnTemplateLinkLeave(nullptr);
        break;
    }
    default: break;
    }
}

void CTemplateLinkActions::OpenUrlAsync(const Text& url) {
    // The receiver (the chat page) opens it through the module's opener, as
    // a web or mail address only.
    PostShellRequest(m_linkOwner ? m_linkOwner->GetManager() : nullptr, url, kShellRequestAddress);
}

void CTemplateLinkActions::OnMenuCommand(int id) {
    switch (id) {
    case kTemplateMenuCopySelection: CopySelectedText(); break;
    case kTemplateMenuCopyLink: CopyMenuLink(); break;
    case kTemplateMenuMeeting: RequestMeetingByNumber(); break;
    case kTemplateMenuCall: CallMenuNumber(); break;
    default: break;
    }
}

bool CTemplateLinkActions::CopyToClipboard(const Text& text) {
    DuiLib::CPaintManagerUI* manager = m_linkOwner ? m_linkOwner->GetManager() : nullptr;
    return manager && !text.IsEmpty() && ::OpenClipboard(manager->GetPaintWindow()) && CopyTextToClipboard(text);
}

void CTemplateLinkActions::CopySelectedText() {
    CMarkdownUIRichEdit* edit = m_menuEditLife.expired() ? nullptr : m_menuEdit;
    m_menuEdit = nullptr;
    if (edit) CopyToClipboard(Text(edit->GetSelText().GetData()));
}

void CTemplateLinkActions::CopyMenuLink() {
    CopyToClipboard(Text(m_menuLink.data.GetData()));
    m_menuLink = TemplateLinkRange();
}

void CTemplateLinkActions::RequestMeetingByNumber() {
    JoinMeetingByNumberText(m_menuPhoneNumber);
    m_menuPhoneNumber.Empty();
    m_menuLink = TemplateLinkRange();
}

void CTemplateLinkActions::CallMenuNumber() {
    const Text target(m_menuLink.data.GetData());
    if (!target.IsEmpty()) CallPhoneNumber(target);
    m_menuLink = TemplateLinkRange();
}

void CTemplateLinkActions::CallPhoneNumber(const Text& number) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (!number.IsEmpty() && CanCallThroughPlugin(sip)) sip->CallNumber(number.c_str());
}
