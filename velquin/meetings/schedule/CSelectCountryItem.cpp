#include "meetings/schedule/CSelectCountryItem.h"

namespace {
constexpr DWORD kHighlightedText = 0xFFFFFFFF;
constexpr DWORD kSelectedFocused = 0x6, kInvisible = 0x8000, kUnavailable = 0x1, kChecked = 0x10;
}  // namespace

CSelectCountryItem::CSelectCountryItem(DuiLib::CPaintManagerUI* manager, const std::wstring& code,
                                       const std::wstring& name, bool ticked, IOnClickCountrySink* sink)
    : code_(code), name_(name), accessibleName_(name), ticked_(ticked), sink_(sink) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"XML", nullptr, manager, this);
    SetFixedHeight(kHeight);
}

CSelectCountryItem::~CSelectCountryItem() { delete proxy_; }

void CSelectCountryItem::DoInit() {
    CListContainerElementUI::DoInit();
    check_ = static_cast<DuiLib::CCheckBoxUI*>(FindSubControl(L"chk_country"));
    if (!check_) return;
    check_->Selected(ticked_, false);
    check_->SetText(name_.c_str());
    check_->OnNotify += DuiLib::MakeDelegate(this, &CSelectCountryItem::OnCheckNotify);
    textColor_ = check_->GetTextColor();
}

void CSelectCountryItem::SetTicked(bool ticked) {
    ticked_ = ticked;
    if (check_ && check_->IsSelected() != ticked) check_->Selected(ticked, false);
}

bool CSelectCountryItem::OnCheckNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg->sType == L"selectchanged" && sink_) sink_->OnClickCountry(code_, check_->IsSelected());
    return true;
}

void CSelectCountryItem::SetEnabled(bool enabled) {
    if (check_) check_->SetEnabled(enabled);
}

bool CSelectCountryItem::Select(bool select, bool triggerEvent) {
    if (check_) check_->SetTextColor(select ? kHighlightedText : textColor_);
    return CListContainerElementUI::Select(select, triggerEvent);
}

DuiLib::CAccProxy* CSelectCountryItem::GetAccProxyObject() {
    if (!proxy_ && DuiLib::CAccProxy::IsAccSupportEnabled()) {
        proxy_ = new CSelectCountryItemProxy(this);
        proxy_->SetAccRole(0x2C);  // "checkbutton"
        proxy_->SetAccDisplayName(accessibleName_.c_str());
    }
    return proxy_ ? proxy_ : CListContainerElementUI::GetAccProxyObject();
}

DWORD CSelectCountryItemProxy::GetControlStatus() const {
    DWORD state = 0;
    if (row_->IsSelected()) state += kSelectedFocused;
    if (!row_->IsVisible()) state += kInvisible;
    if (!row_->CheckBox() || !row_->CheckBox()->IsEnabled()) state += kUnavailable;
    if (row_->IsTicked()) state += kChecked;
    return state;
}
