#include "notify/CKeywordNotificationSessingWnd.h"

#include <cwctype>
#include <set>
#include <string>

#include "CRichEditUI.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/NotificationSettingsRules.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kKeywordTipsWidth = 320;

// The entries of `from` that `other` does not hold (without case), each
// once (without case), in order. Sets keep this linear in the text's size
// for long keyword lists.
std::vector<WideText> Missing(const std::vector<WideText>& from, const std::vector<WideText>& other) {
    std::set<std::wstring> present;
    for (const WideText& o : other) present.insert(LowerText(o));
    std::set<std::wstring> taken;
    std::vector<WideText> out;
    for (const WideText& f : from) {
        const std::wstring key = LowerText(f);
        if (present.count(key) || !taken.insert(key).second) continue;
        out.push_back(f);
    }
    return out;
}

bool StoredKeywords(std::vector<WideText>& out) {
    out.clear();
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    std::vector<WideText> stored;
    if (!settings || !settings->GetKeywords(stored)) return false;
    for (const WideText& k : stored)
        if (!k.IsEmpty()) out.push_back(k);
    return true;
}

}  // namespace

CKeywordNotificationSessingWnd::CKeywordNotificationSessingWnd() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SignedOut, this);
}

CKeywordNotificationSessingWnd::~CKeywordNotificationSessingWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
}

LRESULT CKeywordNotificationSessingWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        title_ = tips_ = nullptr;
        edit_ = nullptr;
        add_ = nullptr;
    }
    return CNotificationSettingsWndBase::HandleMessage(message, wParam, lParam);
}

void CKeywordNotificationSessingWnd::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    title_ = dynamic_cast<DuiLib::CLabelUI*>(pm->FindControl(L"lb_add_keywords_title"));
    tips_ = dynamic_cast<DuiLib::CLabelUI*>(pm->FindControl(L"lb_add_keywords_tips"));
    edit_ = dynamic_cast<DuiLib::CRichEditUI*>(pm->FindControl(L"edit_keywords"));
    add_ = pm->FindControl(L"btn_add");
    if (title_) {
        title_->SetText(LoadResString(10838).c_str());
        title_->SetTabStop(true);
    }
    if (tips_) {
        tips_->SetText(LoadResString(10839).c_str());
        tips_->SetTabStop(true);
        FitLabelHeight(*this, tips_, kKeywordTipsWidth);
    }
    PrepareSearchBox(edit_, LoadResString(10838), LoadResString(10840));
    if (add_) add_->SetText(LoadResString(10841).c_str());
    if (DuiLib::CControlUI* cancel = pm->FindControl(L"btn_cancel")) cancel->SetText(LoadResString(6017).c_str());
}

void CKeywordNotificationSessingWnd::FillKeywords() {
    if (!IsWindow() || !edit_) return;
    std::vector<WideText> stored;
    if (!StoredKeywords(stored) || stored.empty()) return;
    WideText joined;
    for (const WideText& k : stored) joined += (joined.IsEmpty() ? L"" : L",") + k;
    edit_->SetText(joined.c_str());
}

void CKeywordNotificationSessingWnd::ShowCentered() { ShowSettingsWindowCentered(*this, edit_); }

std::vector<WideText> CKeywordNotificationSessingWnd::SplitKeywords(const WideText& text) {
    std::vector<WideText> pieces;
    std::wstring piece;
    auto flush = [&pieces](std::wstring& p) {
        WideText trimmed(p.c_str());
        trimmed.Trim();
        if (!trimmed.IsEmpty()) pieces.push_back(trimmed);
        p.clear();
    };
    for (const wchar_t* c = text.c_str(); *c; ++c) {
        if (*c == L',') flush(piece);
        else piece += *c == L'\r' ? L' ' : *c;
    }
    flush(piece);
    return pieces;
}

bool CKeywordNotificationSessingWnd::ApplyKeywords() {
    toAdd_.clear();
    toRemove_.clear();
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    std::vector<WideText> stored;
    if (!StoredKeywords(stored) || !edit_) return false;
    const std::vector<WideText> edited = SplitKeywords(WideText(edit_->GetText().GetData()));
    toAdd_ = Missing(edited, stored);
    toRemove_ = Missing(stored, edited);
    if (toAdd_.empty() && toRemove_.empty()) return true;
    ExceptionChangeRecord change;
    change.toAdd = toAdd_;
    change.toRemove = toRemove_;
    if (!settings->UpdateKeywords(change)) return false;
    ReportNotificationSettingsSummary();
    return true;
}

void CKeywordNotificationSessingWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click") {
        if (msg.pSender == add_ && add_) {
            if (ApplyKeywords()) PostMessage(WM_CLOSE);
        } else {
            HandleCommonClick(msg.pSender);
        }
    } else if (msg.sType == L"dpi_changed") {
        FitLabelHeight(*this, tips_, kKeywordTipsWidth);
    }
}

void CKeywordNotificationSessingWnd::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::SignedOut && IsWindow()) PostMessage(WM_CLOSE);
}
