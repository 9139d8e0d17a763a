#include "chat/messages/CLinkActionItem.h"

#include "chat/messages/items/MessageItemKind.h"

namespace {

const UINT kKeyEnd = 35;

}  // namespace

CLinkActionItem::CLinkActionItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager,
                                 ILinkActionItemSink* sink)
    : m_sink(sink), builderManager_(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(238, L"XML", callback, manager, this);
    // Creators set the text before the row joins a list.
    FindLabel();
    OnSize += DuiLib::MakeDelegate(this, &CLinkActionItem::OnItemSize);
}

CLinkActionItem::~CLinkActionItem() {
    if (!m_linkLabel) return;
    m_linkLabel->OnNotify -= DuiLib::MakeDelegate(this, &CLinkActionItem::OnLinkNotify);
    m_linkLabel->OnEvent -= DuiLib::MakeDelegate(this, &CLinkActionItem::OnLabelEvent);
}

void CLinkActionItem::FindLabel() {
    if (m_linkLabel) return;
    m_linkLabel = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(this, L"lb_systemlink"));
    if (!m_linkLabel) return;
    m_linkLabel->OnNotify += DuiLib::MakeDelegate(this, &CLinkActionItem::OnLinkNotify);
    m_linkLabel->OnEvent += DuiLib::MakeDelegate(this, &CLinkActionItem::OnLabelEvent);
}

void CLinkActionItem::DoInit() {
    CMessageItemBase::DoInit();
    FindLabel();
}

void CLinkActionItem::SetText(LPCTSTR text) {
    CMessageItemBase::SetText(text);
    if (m_linkLabel) m_linkLabel->SetText(text);
    UpdateHeight();
}

void CLinkActionItem::ClickLink() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (manager) manager->SendNotify(m_linkLabel ? static_cast<DuiLib::CControlUI*>(m_linkLabel) : this, L"link");
}

int CLinkActionItem::GetItemKind() { return kMessageItemLinkAction; }

CLinkActionItem::Text CLinkActionItem::GetAccessibleText() {
    m_accText.Empty();
    if (m_linkLabel) {
        m_accText = m_linkLabel->GetText().GetData();
        m_accText += L"\r\n";
    }
    return m_accText;
}

DuiLib::CDuiString CLinkActionItem::GetAccDisplayName() { return GetAccessibleText().c_str(); }

bool CLinkActionItem::Select(bool bSelect, bool bTriggerEvent) {
    CMessageItemBase::Select(bSelect, bTriggerEvent);
    if (!IsEnabled()) return false;
    if (bSelect && m_linkLabel) {
        m_linkLabel->SetFocus();
        Invalidate();
    }
    return true;
}

// A delegate's false ends the notification: a click on the link is taken
// here, with or without a sink.
bool CLinkActionItem::OnLinkNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"link") return true;
    if (m_sink) m_sink->OnLinkActionClicked(this);
    return false;
}

// End on the label goes to the enclosing list, which moves to its end.
bool CLinkActionItem::OnLabelEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || event->Type != DuiLib::UIEVENT_KEYDOWN || DuiLib::EventKey(*event) != kKeyEnd) return true;
    for (DuiLib::CControlUI* up = GetParent(); up; up = up->GetParent()) {
        auto* list = dynamic_cast<DuiLib::CListUI*>(up);
        if (!list) continue;
        list->SetFocus();
        DuiLib::TEventUI passed = *event;
        passed.pSender = list;
        list->DoEvent(passed);
        return false;
    }
    return true;
}

bool CLinkActionItem::OnItemSize(void*) {
    const RECT& rc = GetPos();
    if (rc.right - rc.left != m_lastRect.right - m_lastRect.left) UpdateHeight();
    m_lastRect = rc;
    return true;
}

void CLinkActionItem::UpdateHeight() {
    const RECT& rc = GetPos();
    const int width = rc.right - rc.left - Scale(48);
    if (!m_linkLabel || !m_linkLabel->GetManager() || width <= 0) return;
    const int labelHeight = Unscale(m_linkLabel->GetFitContentSize(width).cy);
    if (labelHeight != GetFixedHeight() && labelHeight + 8 != GetFixedHeight()) SetFixedHeight(labelHeight + 8);
}
