// The buddy select box: life cycle, attributes, items and the host lookups.
#include "controls/CBuddySelectBoxUI.h"

#include <cwchar>

#include "host/IQumoMessenger.h"
#include "services/MainUIServices.h"

namespace {

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix) {
    return _wcsnicmp(text, prefix, wcslen(prefix)) == 0;
}

// "l,t,r,b" with every part a number; false (and `out` untouched) otherwise.
bool ParseFourInts(const wchar_t* text, RECT& out) {
    long v[4];
    const wchar_t* p = text;
    for (int i = 0; i < 4; ++i) {
        wchar_t* end = nullptr;
        v[i] = wcstol(p, &end, 10);
        if (end == p) return false;
        p = end;
        if (i < 3) {
            if (*p != L',') return false;
            ++p;
        }
    }
    if (*p) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

IBuddySelectBoxElementUI* ElementOf(DuiLib::CControlUI* control) {
    return control ? static_cast<IBuddySelectBoxElementUI*>(control->GetInterface(L"BuddySelectBoxElement")) : nullptr;
}

}  // namespace

CBuddySelectBoxUI::CBuddySelectBoxUI() : input_(new DuiLib::CRichEditUI()) {}

CBuddySelectBoxUI::~CBuddySelectBoxUI() {
    OnSize -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnBoxSize);
    if (filterManager_) filterManager_->RemovePreMessageFilter(this);
    input_->OnNotify -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputNotify);
    input_->OnEvent -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputEvent);
    // Items are the container's to destroy; an input never handed over is ours.
    if (!inputOwnedByItems_ || !IsAutoDestroy()) {
        if (GetItemIndex(input_) >= 0) CContainerUI::RemoveAt(GetItemIndex(input_), true);
        delete input_;
    }
}

LPCTSTR CBuddySelectBoxUI::GetClass() const {
    return L"BuddySelectBoxUI";
}

LPVOID CBuddySelectBoxUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"BuddySelectBox") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CBuddySelectBoxUI::DoInit() {
    CContainerUI::DoInit();
    if (GetItemIndex(input_) < 0) {
        CContainerUI::Add(input_);
        inputOwnedByItems_ = true;
    }
    input_->OnNotify -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputNotify);
    input_->OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputNotify);
    input_->OnEvent -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputEvent);
    input_->OnEvent += DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnInputEvent);
    input_->SetEventMask(input_->GetEventMask() | ENM_CHANGE);
    OnSize -= DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnBoxSize);
    OnSize += DuiLib::MakeDelegate(this, &CBuddySelectBoxUI::OnBoxSize);
}

void CBuddySelectBoxUI::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (filterManager_) filterManager_->RemovePreMessageFilter(this);
    filterManager_ = nullptr;
    if (GetItemIndex(input_) < 0) input_->SetManager(pManager, this, false);
    CContainerUI::SetManager(pManager, pParent, bInit);
    if (pManager) {
        pManager->AddPreMessageFilter(this);
        filterManager_ = pManager;
    }
}

void CBuddySelectBoxUI::SetText(LPCTSTR pstrText) {
    input_->SetText(pstrText);
}

void CBuddySelectBoxUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (!pstrName) return;
    const wchar_t* value = pstrValue ? pstrValue : L"";
    // "richedit<name>" reaches the input as <name>.
    if (wcslen(pstrName) > 8 && StartsWithNoCase(pstrName, L"richedit")) {
        input_->SetAttribute(pstrName + 8, value);
    } else if (wcscmp(pstrName, L"elementheight") == 0) {
        wchar_t* end = nullptr;
        const long height = wcstol(value, &end, 10);
        if (end != value && height >= 0) elementHeight_ = static_cast<int>(height);
    } else if (wcscmp(pstrName, L"elementpadding") == 0) {
        // Four numbers or nothing changes.
        ParseFourInts(value, elementPadding_);
    } else if (wcscmp(pstrName, L"multielements") == 0) {
        multiElements_ = wcscmp(value, L"true") == 0;
    } else if (wcscmp(pstrName, L"singleline") == 0) {
        singleLine_ = wcscmp(value, L"true") == 0;
    } else if (wcscmp(pstrName, L"focusedimage") == 0) {
        focusedImage_ = value;
        Invalidate();
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

void CBuddySelectBoxUI::DoEvent(DuiLib::TEventUI& event) {
    const bool mouse = event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND;
    if (!IsMouseEnabled() && mouse) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CControlUI::DoEvent(event);
        return;
    }
    if (event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_RBUTTONDOWN) {
        input_->SetFocus();
        return;
    }
    CContainerUI::DoEvent(event);
}

void CBuddySelectBoxUI::PaintStatusImage(HDC hDC) {
    if (focusedImage_.IsEmpty() || !input_->IsFocused()) return;
    // An image that cannot be drawn is not tried again.
    if (!DrawImage(hDC, focusedImage_.c_str())) focusedImage_.Empty();
}

bool CBuddySelectBoxUI::OnInputNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        MarkForUpdate();
        for (CBuddySelectBoxElementUI* element : Elements())
            if (element->IsSelected()) element->SetSelected(false);
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        ScrollInputIntoView(GetContentRect(m_rcItem));
    }
    return true;
}

bool CBuddySelectBoxUI::OnInputEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && (event->Type == DuiLib::UIEVENT_SETFOCUS || event->Type == DuiLib::UIEVENT_KILLFOCUS)) Invalidate();
    return true;
}

// Items.

std::vector<CBuddySelectBoxElementUI*> CBuddySelectBoxUI::Elements() const {
    std::vector<CBuddySelectBoxElementUI*> elements;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* element = dynamic_cast<CBuddySelectBoxElementUI*>(GetItemAt(i))) elements.push_back(element);
    return elements;
}

int CBuddySelectBoxUI::SelectedPosition() const {
    for (int i = 0; i < GetCount(); ++i) {
        auto* element = dynamic_cast<CBuddySelectBoxElementUI*>(GetItemAt(i));
        if (element && element->IsSelected()) return i;
    }
    return -1;
}

void CBuddySelectBoxUI::MarkForUpdate() {
    if (heightFollower) heightFollower->NeedUpdate();
    NeedUpdate();
}

void CBuddySelectBoxUI::ClearElements() {
    for (int i = GetCount() - 1; i >= 0; --i)
        if (GetItemAt(i) != input_) CContainerUI::RemoveAt(i);
    if (GetItemIndex(input_) < 0) {
        CContainerUI::Add(input_);
        inputOwnedByItems_ = true;
    }
}

bool CBuddySelectBoxUI::Add(DuiLib::CControlUI* pControl) {
    return AddAt(pControl, GetCount());
}

bool CBuddySelectBoxUI::AddAt(DuiLib::CControlUI* pControl, int iIndex) {
    if (!pControl) return false;
    if (pControl == input_) return CContainerUI::AddAt(pControl, iIndex);
    if (multiElements_) {
        auto* element = dynamic_cast<CBuddySelectBoxElementUI*>(pControl);
        if (!element) return false;
        element->SetFixedHeight(elementHeight_);
        element->SetPadding(elementPadding_);
        element->SetOwner(this);
    } else {
        ClearElements();
        IBuddySelectBoxElementUI* element = ElementOf(pControl);
        if (!element) return false;
        element->SetOwner(this);
        iIndex = GetCount();
    }
    if (!CContainerUI::AddAt(pControl, iIndex)) return false;
    if (!multiElements_ && GetCount() > 1) input_->SetVisible(false);
    std::weak_ptr<int> alive = GetLifeToken();
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, 0, 0);
    if (!alive.expired()) MarkForUpdate();
    return true;
}

void CBuddySelectBoxUI::SendRemoved(const WideText& id, bool withClick) {
    if (!m_pManager) return;
    // The id lives on this frame for the length of the synchronous sends.
    WideText removed = id;
    std::weak_ptr<int> alive = GetLifeToken();
    m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, 1, reinterpret_cast<LPARAM>(&removed));
    if (withClick && !alive.expired() && m_pManager)
        m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK, 1, reinterpret_cast<LPARAM>(&removed));
}

bool CBuddySelectBoxUI::Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy) {
    if (!pControl || pControl == input_) return false;
    IBuddySelectBoxElementUI* element = ElementOf(pControl);
    const WideText id = element ? element->GetId() : WideText();
    const int index = GetItemIndex(pControl);
    if (index < 0 || !CContainerUI::RemoveAt(index, bDoNotDestroy)) return false;
    if (!multiElements_ && GetCount() <= 1) {
        input_->SetVisible(true);
        input_->SetFocus();
    }
    std::weak_ptr<int> alive = GetLifeToken();
    SendRemoved(id, true);
    if (!alive.expired()) MarkForUpdate();
    return true;
}

bool CBuddySelectBoxUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
    DuiLib::CControlUI* control = GetItemAt(iIndex);
    if (!control || control == input_) return false;
    IBuddySelectBoxElementUI* element = ElementOf(control);
    const WideText id = element ? element->GetId() : WideText();
    if (!CContainerUI::RemoveAt(iIndex, bDoNotDestroy)) return false;
    if (!multiElements_ && GetCount() <= 1) {
        input_->SetVisible(true);
        input_->SetFocus();
    }
    std::weak_ptr<int> alive = GetLifeToken();
    SendRemoved(id, false);
    if (!alive.expired()) MarkForUpdate();
    return true;
}

void CBuddySelectBoxUI::RemoveAll() {
    ClearElements();
    input_->SetVisible(true);
    if (!multiElements_) input_->SetFocus();
    std::weak_ptr<int> alive = GetLifeToken();
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, 0, 0);
    if (!alive.expired()) MarkForUpdate();
}

// Operations of the owners.

void CBuddySelectBoxUI::SetHintText(const WideText& text) {
    hintText_ = text;
    NeedUpdate();
}

void CBuddySelectBoxUI::GetSelectedIds(std::set<WideText>& ids) {
    std::vector<WideText> list;
    GetSelectedIdList(list);
    ids.insert(list.begin(), list.end());
}

void CBuddySelectBoxUI::GetSelectedIdList(std::vector<WideText>& ids) {
    for (int i = 0; i < GetCount(); ++i)
        if (IBuddySelectBoxElementUI* element = ElementOf(GetItemAt(i))) ids.push_back(element->GetId());
}

void CBuddySelectBoxUI::GetSelectedEmails(std::set<WideText>& emails) {
    std::set<WideText> ids;
    GetSelectedIds(ids);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    for (const WideText& id : ids) {
        WideText email = id;
        ns_qumo_messager::qBuddyInfo buddy;
        ns_qumo_messager::IQumoBuddyFinder* finder = messenger ? messenger->GetBuddyFinder() : nullptr;
        if (messenger && (messenger->FindBuddy(id, buddy) || (finder && finder->FindBuddyById(id, buddy))))
            email = buddy.email;
        if (!email.IsEmpty()) emails.insert(email);
    }
}

void CBuddySelectBoxUI::SetElementsFromIds(const std::vector<WideText>& ids, DuiLib::IDialogBuilderCallback* callback,
                                           DuiLib::CPaintManagerUI* manager) {
    RemoveAll();
    input_->SetText(L"");
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    for (WideText id : ids) {
        if (id.IsEmpty()) continue;
        WideText name;
        if (messenger) {
            std::vector<WideText> resolved;
            if (messenger->ResolveBuddyIds(id, resolved) > 0 && !resolved.empty()) id = resolved.front();
            ns_qumo_messager::qBuddyInfo buddy;
            ns_qumo_messager::IQumoBuddyFinder* finder = messenger->GetBuddyFinder();
            if (messenger->FindBuddy(id, buddy) || (finder && finder->FindBuddyById(id, buddy))) name = buddy.name;
        }
        AddLayoutElement(id, name.IsEmpty() ? id : name, callback, manager);
    }
}

bool CBuddySelectBoxUI::AddLayoutElement(const WideText& id, const WideText& text,
                                         DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager) {
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* control = builder.Create(507, L"XML", callback, manager);
    if (!control) return false;
    // The id is set first: "valuechanged" listeners of Add may read it.
    if (IBuddySelectBoxElementUI* element = ElementOf(control)) element->SetId(id);
    if (!Add(control)) {
        delete control;
        return false;
    }
    control->SetText(text.c_str());
    return true;
}

void CBuddySelectBoxUI::RemoveElementById(const WideText& id) {
    for (int i = 1; i < GetCount(); ++i) {
        IBuddySelectBoxElementUI* element = ElementOf(GetItemAt(i));
        if (element && element->GetId().CompareNoCase(id) == 0) {
            RemoveAt(i);
            return;
        }
    }
}

bool CBuddySelectBoxUI::IsEmpty() {
    return !input_ || (GetCount() <= 1 && input_->GetText().IsEmpty());
}

CBuddySelectBoxUI::WideText CBuddySelectBoxUI::GetInputText() {
    return input_ ? WideText(input_->GetText().GetData()) : WideText();
}
