#include "notify/CEditDomainsWnd.h"

#include <richedit.h>

#include <array>
#include <regex>
#include <string>

#include "CRichEditUI.h"
#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = CEditDomainsWnd::Text;

// The longest text the pattern can match: a 63-character label, a dot and
// 30 characters with two ".xxx" parts. Longer tokens fail without running
// the matcher, whose backtracking would go as deep as the text is long.
constexpr int kLongestDomain = 63 + 1 + 30 + 2 * 4;

const wchar_t kDomainNormalPicture[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kDomainFocusPicture[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kDomainErrorPicture[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";

const std::wregex& DomainPattern() {
    // "-" and "_" in the first label are literal characters.
    static const std::wregex pattern(
        L"^[a-zA-Z0-9][a-zA-Z0-9_\\-]{0,61}[a-zA-Z0-9]{0,1}\\.([a-zA-Z]{1,6}|[a-zA-Z0-9\\-]{1,30}(\\.[a-zA-Z]{2,3}){0,2})$",
        std::regex_constants::ECMAScript);
    return pattern;
}

void SetBackground(DuiLib::CRichEditUI* edit, COLORREF colour) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BACKCOLOR;
    format.crBackColor = colour;
    edit->SetSelectionCharFormat(format);
}

}  // namespace

bool IsValidDomainName(const Text& domain) {
    if (domain.IsEmpty() || domain.GetLength() > kLongestDomain) return false;
    return std::regex_match(std::wstring(domain.GetString()), DomainPattern());
}

DomainListCheck CheckDomainList(const Text& typed) {
    DomainListCheck check;
    check.text = typed;
    check.text.Replace(L";", L",");
    const int length = check.text.GetLength();
    for (int start = 0; start < length;) {
        int end = check.text.FindIndex(L",", start);
        if (end < 0) end = length;
        const Text raw = check.text.Mid(start, end - start);
        if (!raw.IsEmpty()) {
            Text token = raw;
            token.Trim();
            if (!IsValidDomainName(token)) {
                // A token of blanks fails too, with nothing to mark.
                check.failed = true;
                check.bad = token;
                if (!token.IsEmpty()) check.badStart = check.text.FindIndex(token.GetString(), start);
                return check;
            }
            check.domains.push_back(token);
        }
        start = end + 1;
    }
    return check;
}

CEditDomainsWnd::CEditDomainsWnd(const Text& domains, IDomainsEditDoneSink* sink) : domains_(domains), sink_(sink) {}

CEditDomainsWnd::~CEditDomainsWnd() { DestroyOwnWindow(); }

bool CEditDomainsWnd::Create(HWND owner, const Text& title) {
    if (IsWindow()) return true;
    CQUIWindowBaseImpl::Create(owner, title.GetString(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                               WS_EX_WINDOWEDGE, 0, 0, 0, 0);
    return IsWindow() != FALSE;
}

void CEditDomainsWnd::SetDomainList(const Text& domains) {
    domains_ = domains;
    if (edit_) edit_->SetText(domains.GetString());
}

bool CEditDomainsWnd::IsVisible() const { return GetHWND() && ::IsWindowVisible(GetHWND()); }

void CEditDomainsWnd::CenterAndShow(HWND reference) {
    if (!IsWindow()) return;
    CenterWindow(reference);
    ShowWindowCmd(SW_SHOW);
    ::SetForegroundWindow(GetHWND());
}

void CEditDomainsWnd::Activate() {
    if (IsWindow()) ::SetForegroundWindow(GetHWND());
}

void CEditDomainsWnd::DestroyOwnWindow() {
    if (GetHWND() && ::IsWindow(GetHWND())) DestroyWindow();
}

void CEditDomainsWnd::InitControls() {
    const std::array<NamedControlSlot, 6> slots = {{{title_, L"label_edit_domain_title"},
                                                    {signIn_, L"label_sign_in"},
                                                    {edit_, L"edit_domain_list"},
                                                    {error_, L"label_domain_error_info"},
                                                    {save_, L"button_save"},
                                                    {cancel_, L"button_cancel"}}};
    FindNamedControls(this, slots);
    if (title_) title_->SetText(LoadResString(5241).GetString());
    if (signIn_) signIn_->SetText(LoadResString(5242).GetString());
    if (edit_) {
        edit_->SetEventMask(edit_->GetEventMask() | ENM_CHANGE);
        SetAccPrefixName(edit_, LoadResString(5242));
    }
    if (save_) save_->SetText(LoadResString(5243).GetString());
    if (cancel_) cancel_->SetText(LoadResString(5244).GetString());
    ApplyPolicyLock();
    if (edit_) edit_->SetText(domains_.GetString());
}

void CEditDomainsWnd::ApplyPolicyLock() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHostAccount* account = host ? host->GetAccountObject() : nullptr;
    if (!account) return;
    const bool locked = account->IsJoinDomainsLocked() != 0;
    if (edit_) edit_->SetEnabled(!locked);
    if (!locked) return;
    if (save_) save_->SetVisible(false);
    if (cancel_) cancel_->SetText(LoadResString(5247).GetString());
}

void CEditDomainsWnd::SetEditPictures(bool error) {
    if (!edit_) return;
    edit_->SetAttribute(L"normalimage", error ? kDomainErrorPicture : kDomainNormalPicture);
    edit_->SetAttribute(L"focusedimage", error ? kDomainErrorPicture : kDomainFocusPicture);
}

void CEditDomainsWnd::HighlightRange(int start, int length) {
    if (!edit_) return;
    edit_->SetSelAll();
    SetBackground(edit_, 0xFFFFFF);
    edit_->SetSel(start, start + length);
    SetBackground(edit_, kBadDomainBackground);
    edit_->SetSelNone();
}

void CEditDomainsWnd::Save() {
    if (!edit_) return;
    const DomainListCheck check = CheckDomainList(Text(edit_->GetText().GetData()));
    if (!check.ok()) {
        const Text message = LoadResString(5245);
        if (error_) {
            error_->SetText(message.GetString());
            error_->SetVisible(true);
        }
        SetEditPictures(true);
        AnnounceText(message.GetString());
        if (!check.bad.IsEmpty() && check.badStart >= 0) HighlightRange(check.badStart, check.bad.GetLength());
        return;
    }
    SetEditPictures(false);
    Text joined;
    for (const Text& domain : check.domains) {
        if (!joined.IsEmpty()) joined += L",";
        joined += domain;
    }
    domains_ = joined;
    if (sink_) sink_->OnDomainsEdited(domains_);
    PostMessage(WM_CLOSE);
}

LRESULT CEditDomainsWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && IsWindow() && IsWindowVisible()) {
        PostMessage(WM_CLOSE);
        return 0;
    }
    if (message == WM_DESTROY) {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        title_ = nullptr, signIn_ = nullptr, edit_ = nullptr, error_ = nullptr, save_ = nullptr, cancel_ = nullptr;
        return result;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CEditDomainsWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_CLICK) {
        if (msg.pSender == save_ && save_) Save();
        else if (msg.pSender == cancel_ && cancel_) PostMessage(WM_CLOSE);
    } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && msg.pSender == edit_ && edit_) {
        if (save_) save_->SetEnabled(!edit_->GetText().IsEmpty());
    }
}
