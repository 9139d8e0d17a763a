#include "richedit/CKVHLayoutUI.h"

#include <cwchar>

CKVHLayoutUI::~CKVHLayoutUI() {
    if (value_) {
        value_->OnEvent -= DuiLib::MakeDelegate(this, &CKVHLayoutUI::OnValueEvent);
        value_->OnNotify -= DuiLib::MakeDelegate(this, &CKVHLayoutUI::OnValueNotify);
    }
}

LPCTSTR CKVHLayoutUI::GetClass() const {
    return L"KVHLayoutUI";
}

LPVOID CKVHLayoutUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ContactInfoUI") == 0) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CKVHLayoutUI::DoInit() {
    CHorizontalLayoutUI::DoInit();
    if (!key_) {
        key_ = new DuiLib::CLabelUI();
        key_->SetAttribute(L"font", L"2");
        key_->SetAttribute(L"textcolor", L"#FF232333");
        key_->SetAttribute(L"align", L"left,singleline");
        key_->SetAttribute(L"valign", L"center");
        key_->SetAttribute(L"endellipsis", L"true");
        key_->SetPadding({0, 2, 0, 0});
        Add(key_);
    }
    if (!value_) {
        value_ = new CLinkRichEditUI();
        static const wchar_t* const kDefaults[][2] = {
            {L"readonly", L"true"},        {L"highcontrast_showborder", L"false"},
            {L"outline", L"true"},         {L"font", L"2"},
            {L"textcolor", L"#FF232333"},  {L"wantreturn", L"false"},
            {L"wanttab", L"false"},        {L"customize_acc_role", L"link"},
            {L"valign", L"center"},        {L"autowidth", L"true"},
            {L"wantrichcolor", L"true"},   {L"align", L"left"},
            {L"menu", L"true"},            {L"multiline", L"true"},
            {L"use_uifonts", L"true"},
        };
        for (const auto& attribute : kDefaults) value_->SetAttribute(attribute[0], attribute[1]);
        value_->SetFixedHeight(20);
        value_->SetKeyboardEnabled(true);
        value_->SetEventMask(value_->GetEventMask() | ENM_CHANGE | ENM_MOUSEEVENTS);
        Add(value_);
        value_->OnEvent += DuiLib::MakeDelegate(this, &CKVHLayoutUI::OnValueEvent);
        value_->OnNotify += DuiLib::MakeDelegate(this, &CKVHLayoutUI::OnValueNotify);
    }
}

bool CKVHLayoutUI::OnValueEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || event->Type != DuiLib::UIEVENT_KEYDOWN || !value_ || !value_->IsFocused() || !value_->IsLinkMode())
        return true;
    const WPARAM key = event->chKey ? static_cast<WPARAM>(event->chKey) : event->wParam;
    if (key != VK_SPACE && key != VK_RETURN) return true;
    if (actionKind == 4) {
        value_->PostLinkAction();  // the value opens its own address
        return false;
    }
    if (handler) handler->OnKVHLinkActivated(value_, actionKind);
    return false;
}

bool CKVHLayoutUI::OnValueNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !handler || !value_) return true;
    if (msg->sType == L"richedit_link" && m_pManager) handler->OnKVHLinkActivated(value_, actionKind);
    else if (msg->sType == DUI_MSGTYPE_MENU) handler->OnKVHMenuRequested(value_);
    return true;
}

void CKVHLayoutUI::SetKeyText(LPCTSTR text) {
    if (key_) key_->SetText(text);
}

DuiLib::CDuiString CKVHLayoutUI::GetKeyText() const {
    return key_ ? key_->GetText() : DuiLib::CDuiString();
}

int CKVHLayoutUI::GetKeyFixedWidth() const {
    return key_ ? key_->GetFixedWidth(true) : 0;
}

void CKVHLayoutUI::SetKeyAttribute(LPCTSTR name, LPCTSTR value) {
    if (key_) key_->SetAttribute(name, value);
}

void CKVHLayoutUI::SetValueAttribute(LPCTSTR name, LPCTSTR value) {
    if (value_) value_->SetAttribute(name, value);
}

void CKVHLayoutUI::SetValueLinkMode(bool on) {
    if (value_) value_->SetLinkMode(on);
}

void CKVHLayoutUI::SetValueToolTip(LPCTSTR text) {
    if (value_) value_->SetToolTip(text);
}

void CKVHLayoutUI::SetValueUserData(LPCTSTR text) {
    if (value_) value_->SetUserData(text);
}

void CKVHLayoutUI::SetValueText(LPCTSTR text) {
    if (value_) value_->SetText(text);
}

DuiLib::CDuiString CKVHLayoutUI::GetValueText() const {
    return value_ ? value_->GetText() : DuiLib::CDuiString();
}

SIZE CKVHLayoutUI::GetValueFitSize(int widthLimit, bool) {
    return value_ ? value_->GetFitContentSize(widthLimit) : SIZE{0, 0};
}

void CKVHLayoutUI::SetValueFixedWidth(int width) {
    if (value_) value_->SetFixedWidth(width);
}

void CKVHLayoutUI::SetValueFixedHeight(int height) {
    if (value_) value_->SetFixedHeight(height);
}

RECT CKVHLayoutUI::GetValuePos() const {
    return value_ ? value_->GetPos() : RECT{0, 0, 0, 0};
}

void CKVHLayoutUI::ClearValueSelection() {
    if (value_) value_->SetSel(-1, 0);
}
