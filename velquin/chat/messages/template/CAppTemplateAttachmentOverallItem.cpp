#include "chat/messages/template/CAppTemplateAttachmentOverallItem.h"

#include <cwchar>

#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/CAppTemplateAttachmentItem.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr UINT kHeaderLayout = 852;
constexpr int kHeaderHeight = 16;
constexpr int kStringOneAttachment = 10894;
constexpr int kStringAttachments = 10895;
constexpr int kStringCollapsed = 33184;
constexpr int kStringExpanded = 33185;
const wchar_t kCollapsedImage[] =
    L"res='robot_msg_attachments_collapse.svg' restype='QPIMGRES' halign='right' valign='center'";
const wchar_t kExpandedImage[] =
    L"res='robot_msg_attachments_expand.svg' restype='QPIMGRES' halign='right' valign='center'";

}  // namespace

CAppTemplateAttachmentOverallItem::CAppTemplateAttachmentOverallItem(DuiLib::CPaintManagerUI* manager,
                                                                     DuiLib::IDialogBuilderCallback* callback) {
    BuildTemplateLayout(kHeaderLayout, manager, callback, this);
    // Found now: the sub-body gives the header its count before it joins a
    // window.
    InitControls();
}

LPCTSTR CAppTemplateAttachmentOverallItem::GetClass() const { return L"AppTemplateAttachmentOverallItem"; }

LPVOID CAppTemplateAttachmentOverallItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateAttachmentOverallItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateAttachmentOverallItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
}

void CAppTemplateAttachmentOverallItem::InitControls() {
    if (m_collapseButton) return;
    DuiLib::CControlUI* found = FindTemplateControl(this, L"button_attachments_collapse");
    m_collapseButton = found ? static_cast<DuiLib::CButtonUI*>(found->GetInterface(L"Button")) : nullptr;
    if (!m_collapseButton) return;
    m_collapseButton->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateAttachmentOverallItem::OnControlNotify);
    UpdateCollapseAccName();
}

SIZE CAppTemplateAttachmentOverallItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    const int height = bScaled && m_pManager ? m_pManager->ScalePixel(kHeaderHeight) : kHeaderHeight;
    return SIZE{szAvailable.cx, height};
}

void CAppTemplateAttachmentOverallItem::SetAttachmentCount(int count) {
    m_count = count;
    if (!m_collapseButton) return;
    Text text;
    if (count == 1) text = LoadResString(kStringOneAttachment);
    else text.Format(LoadResString(kStringAttachments).c_str(), count);
    m_collapseButton->SetText(text.c_str());
}

CAppTemplateAttachmentOverallItem::Text CAppTemplateAttachmentOverallItem::GetCountText() const {
    return m_collapseButton ? Text(m_collapseButton->GetText().GetData()) : Text();
}

bool CAppTemplateAttachmentOverallItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    if (msg->pSender != m_collapseButton) return true;
    if (msg->sType == L"click") {
        if (IsDoubleClickTooFast()) return true;
        m_collapsed = m_collapsed ? 0 : 1;
        ApplyCollapsedState();
    } else if (msg->sType == L"setfocus") {
        EnsureVisibleInListLater();
    }
    return true;
}

void CAppTemplateAttachmentOverallItem::ApplyCollapsedState() {
    if (m_collapseButton) m_collapseButton->SetForeImage(m_collapsed ? kCollapsedImage : kExpandedImage);
    auto* contents = m_pParent ? static_cast<DuiLib::CContainerUI*>(m_pParent->GetInterface(L"Container")) : nullptr;
    if (contents) {
        const int at = contents->GetItemIndex(this);
        for (int i = at + 1; at >= 0 && i < contents->GetCount(); ++i) {
            auto* card = dynamic_cast<CAppTemplateAttachmentItem*>(contents->GetItemAt(i));
            if (!card) break;
            card->SetVisible(!m_collapsed && card->ShowsWhenExpanded());
        }
        contents->NeedUpdate();
    }
    const Text state = UpdateCollapseAccName();
    AnnounceText(state.c_str());
}

CAppTemplateAttachmentOverallItem::Text CAppTemplateAttachmentOverallItem::UpdateCollapseAccName() {
    const Text state = LoadResString(m_collapsed ? kStringCollapsed : kStringExpanded);
    if (DuiLib::CAccProxy* acc = m_collapseButton ? m_collapseButton->GetAccProxyObject() : nullptr)
        acc->SetAccSuffixName(state.c_str());
    return state;
}

void CAppTemplateAttachmentOverallItem::GetReadableText(Text& text) {
    text.Empty();
    if (!m_collapseButton) return;
    text = GetCountText() + L".\r\n";
}

void CAppTemplateAttachmentOverallItem::EnableKeyboardAccess(bool on) {
    if (m_collapseButton) m_collapseButton->SetKeyboardEnabled(on);
}

bool CAppTemplateAttachmentOverallItem::HasKeyboardFocus() { return m_collapseButton && m_collapseButton->IsFocused(); }
