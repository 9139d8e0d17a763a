#include "chat/messages/template/CAppTemplateElementBase.h"

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kStringActionFailed = 20422;
constexpr int kTipKind = 2;
constexpr int kTipDurationMs = 3000;
const wchar_t kIntoViewNotice[] = L"asyncop_template_element_into_view";
}  // namespace

CAppTemplateElementBase::~CAppTemplateElementBase() {
    if (m_intoViewSource)
        m_intoViewSource->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateElementBase::OnIntoViewNotice);
}

void CAppTemplateElementBase::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateElementBase::EnableKeyboardAccess(bool) {}
bool CAppTemplateElementBase::HasKeyboardFocus() { return false; }
void CAppTemplateElementBase::BindToMessageItem() {}

CAppTemplateMsgParser* CAppTemplateElementBase::GetTextParser() const {
    auto* item = dynamic_cast<CAppTemplateMsgItemUI*>(m_ownerItem);
    return item ? item->GetTextParser() : nullptr;
}

CAppTemplateMsgItemUI* CAppTemplateElementBase::OwningRow() const {
    auto* self = dynamic_cast<const DuiLib::CControlUI*>(this);
    for (DuiLib::CControlUI* up = self ? self->GetParent() : nullptr; up; up = up->GetParent())
        if (auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(up)) return row;
    return nullptr;
}

void CAppTemplateElementBase::EnsureVisibleInList() {
    auto* self = dynamic_cast<DuiLib::CControlUI*>(this);
    CAppTemplateMsgItemUI* row = OwningRow();
    DuiLib::CControlUI* parent = row ? row->GetParent() : nullptr;
    auto* list = parent ? static_cast<DuiLib::CContainerUI*>(parent->GetInterface(L"Container")) : nullptr;
    if (!list) return;
    // A row out of view leaves its children where an earlier layout placed
    // them, at sizes that may have changed since (its height with them):
    // place them now and let the list take the row's height; the element
    // then stands as far off as they still lag.
    row->SetNeedsFullLayout();
    row->SetPos(row->GetPos(), false);
    if (DuiLib::CPaintManagerUI* manager = row->GetManager()) manager->UpdateLayout();
    RECT own = self->GetPos();
    const SIZE lag = row->GetChildrenLag();
    ::OffsetRect(&own, lag.cx, lag.cy);
    const RECT view = list->GetPos();
    SIZE scroll = list->GetScrollPos();
    if (own.bottom > view.bottom) scroll.cy += own.bottom - view.bottom;
    else if (own.top < view.top) scroll.cy -= view.top - own.top;
    else return;
    list->SetScrollPos(scroll);
}

void CAppTemplateElementBase::EnsureVisibleInListLater() {
    auto* self = dynamic_cast<DuiLib::CControlUI*>(this);
    DuiLib::CPaintManagerUI* manager = self ? self->GetManager() : nullptr;
    if (!manager || !::IsWindow(manager->GetPaintWindow()) || m_intoViewPending) return;
    if (!m_intoViewSource) {
        self->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateElementBase::OnIntoViewNotice);
        m_intoViewSource = self;
    }
    m_intoViewPending = true;
    manager->SendNotify(self, kIntoViewNotice, 0, 0, true);
}

bool CAppTemplateElementBase::OnIntoViewNotice(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != kIntoViewNotice) return true;
    m_intoViewPending = false;
    EnsureVisibleInList();
    // The element's own notice: the window's notifiers never see it.
    return false;
}

void CAppTemplateElementBase::RelayoutParent() {
    auto* self = dynamic_cast<DuiLib::CControlUI*>(this);
    if (!self) return;
    if (DuiLib::CControlUI* parent = self->GetParent()) parent->NeedUpdate();
    else self->NeedUpdate();
    // The card's height is part of the row's: the row lays its card out
    // again, so that the sub-bodies' new heights can reach it.
    if (CAppTemplateMsgItemUI* row = OwningRow()) {
        row->SetNeedsFullLayout();
        row->NeedUpdate();
    }
}

void CAppTemplateElementBase::ShowActionFailedNotice() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->GetSession(m_sessionId) : nullptr;
    IHostMessage* message = session ? session->GetMessageById(m_messageId) : nullptr;
    if (!message) return;
    Text text;
    text.Format(LoadResString(kStringActionFailed).c_str(), message->GetSenderJid().c_str());
    CHVWndContainer::GetInstance().ShowMainFrameTipX(text, kTipKind, kTipDurationMs, Text(), 0, nullptr, Text(), 0, 0);
}
