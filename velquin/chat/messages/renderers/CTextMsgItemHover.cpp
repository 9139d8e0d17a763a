// The text row's links under the pointer: mentions of users show their
// hover card, mentions of channels a tip.
#include <algorithm>

#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "strings/ResourceStrings.h"

namespace {

// Link kinds as the body's renderer registers them.
const int kLinkUserMention = 1;
const int kLinkChannelMention = 2;
const int kStringChannelMention = 39032;

}  // namespace

// The tip of a channel mention belongs to that mention: it goes when the
// pointer leaves it, or the whole body would keep it.
void CTextMsgItemUI::OnLinkHover(bool entered) {
    auto* edit = dynamic_cast<CTextLinkUIRichEdit*>(HeldBodyEdit());
    DuiLib::CPaintManagerUI* manager = edit ? edit->GetManager() : nullptr;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    CChatSessionService* service = GetChatSessionService();
    if (!window || !service) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (entered && edit->IsOverLink()) {
        const TextLinkInfo link = edit->GetCurrentLink();
        const Text id(link.data.GetData());
        if (link.kind == kLinkUserMention && !id.IsEmpty() && service->GetBuddyByJid(id)) {
            container.CloseHoverProfileCard();
            container.CancelHideHoverProfileCard();
            container.ShowHoverProfileCard(id, window, GetLinkAnchorRect(edit, link.end), 0, 0);
            return;
        }
        edit->SetToolTip(link.kind == kLinkChannelMention ? LoadResString(kStringChannelMention).c_str() : L"");
    } else if (!entered) {
        edit->SetToolTip(L"");
    }
    container.CancelHoverProfileCardShow();
    if (!container.IsCursorOverHoverProfileCard()) container.DelayHideHoverProfileCard();
}

RECT CTextMsgItemUI::GetLinkAnchorRect(DuiLib::CRichEditUI* edit, int linkEnd) {
    RECT rect = GetLinkCharRect(edit, linkEnd);
    ::MapWindowPoints(edit->GetManager()->GetPaintWindow(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
