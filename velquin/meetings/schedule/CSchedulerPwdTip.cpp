#include "meetings/schedule/CSchedulerPwdTip.h"

#include <algorithm>
#include <string>

#include "chat/page/FindNamedControl.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kTitleString = 2126, kPrefixString = 2125;
constexpr int kRuleStrings[kPasscodeRuleCount] = {2112, 2113, 2114, 2115, 2116};
const wchar_t* const kPanelNames[kPasscodeRuleCount] = {L"panel_only_num", L"panel_limit_char", L"panel_have_letter",
                                                        L"panel_have_number", L"panel_have_special_char"};
constexpr int kTitleHeight = 24, kRowHeight = 20, kMinTextWidth = 120, kExtraWidth = 30;

std::wstring RowControl(int bit, const wchar_t* suffix) {
    return L"panel" + std::to_wstring(bit + 1) + suffix;
}
}  // namespace

CSchedulerPwdTip::CSchedulerPwdTip(uint64_t rules, int lengthValue)
    : CPopupWindow(true, kContentLayout), rules_(rules), lengthValue_(lengthValue) {}

CSchedulerPwdTip::~CSchedulerPwdTip() {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND CSchedulerPwdTip::Create(HWND owner, LPCTSTR title, UINT scaleFactor) {
    const int dpi = scaleFactor ? MulDiv(static_cast<int>(scaleFactor), 96, 100) : -1;
    return CWindowWnd::Create(owner, title, 0x86000000, 0x08000100, 0, 0, 0, 0, nullptr, dpi);
}

LRESULT CSchedulerPwdTip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY: ForgetControls(); break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

DuiLib::CControlUI* CSchedulerPwdTip::CreateControl(LPCTSTR className) {
    return GetPaintManager() ? CPopupWindow::CreateControl(className) : nullptr;
}

void CSchedulerPwdTip::ForgetControls() {
    for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
        panels_[bit] = satisfied_[bit] = unsatisfied_[bit] = nullptr;
        labels_[bit] = nullptr;
    }
    title_ = nullptr;
    infos_ = top_ = nullptr;
}

void CSchedulerPwdTip::OnContentCreated() {
    for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
        FindNamedControl(this, panels_[bit], kPanelNames[bit]);
        FindNamedControl(this, satisfied_[bit], RowControl(bit, L"_icon_right").c_str());
        FindNamedControl(this, unsatisfied_[bit], RowControl(bit, L"_icon_ini").c_str());
        FindNamedControl(this, labels_[bit], RowControl(bit, L"_lb_text").c_str());
    }
    FindNamedControl(this, title_, L"lb_title");
    FindNamedControl(this, infos_, L"infos_panel");
    FindNamedControl(this, top_, L"top_panel");
    if (title_) title_->SetText(LoadResString(kTitleString));
    int shown = 0;
    width_ = kMinTextWidth;
    for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
        Cmm::CStringT<wchar_t> text = LoadResString(kRuleStrings[bit]);
        if (bit == kPasscodeLengthLimit) text.Replace(L"%d", std::to_wstring(lengthValue_).c_str());
        if (labels_[bit]) {
            labels_[bit]->SetText(text.GetString());
            width_ = std::max(width_, GetLabelTextWidth(labels_[bit]));
        }
        const bool visible = (rules_ >> bit) & 1;
        if (panels_[bit]) panels_[bit]->SetVisible(visible);
        shown += visible;
    }
    prefix_ = Cmm::CStringT<wchar_t>(L" ") + LoadResString(kPrefixString);
    width_ += kExtraWidth;
    height_ = kTitleHeight + kRowHeight * shown;
}

void CSchedulerPwdTip::GetContentSize(SIZE& size) {
    size.cx = DuiLib::CHighDpi::ToPixel(width_, this);
    size.cy = DuiLib::CHighDpi::ToPixel(height_, this);
}

bool CSchedulerPwdTip::HasAllPanels() const {
    return std::all_of(std::begin(panels_), std::end(panels_), [](DuiLib::CControlUI* p) { return p != nullptr; });
}

void CSchedulerPwdTip::UpdateRules(uint64_t failed, int status) {
    if (!HasAllPanels()) return;
    for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
        const bool met = status >= 0 && !((failed >> bit) & 1);
        if (satisfied_[bit]) satisfied_[bit]->SetVisible(met);
        if (unsatisfied_[bit]) unsatisfied_[bit]->SetVisible(!met);
        if (labels_[bit]) labels_[bit]->SetTextColor(met ? kSatisfiedText : kNeutralText);
    }
}

Cmm::CStringT<wchar_t> CSchedulerPwdTip::GetSummary() const {
    Cmm::CStringT<wchar_t> summary = prefix_;
    bool any = false;
    for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
        if (!panels_[bit] || !labels_[bit]) return Cmm::CStringT<wchar_t>();
        if (!panels_[bit]->IsVisible() || labels_[bit]->GetTextColor() == kSatisfiedText) continue;
        summary += labels_[bit]->GetText().GetData();
        summary += L".";
        any = true;
    }
    return any ? summary : Cmm::CStringT<wchar_t>();
}
