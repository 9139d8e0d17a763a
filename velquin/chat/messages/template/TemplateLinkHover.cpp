// The pointer over the links of template texts: a user link shows that
// user's hover card, leaving lets it go after its delay.
#include <commctrl.h>

#include "UIlib.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "richedit/CMarkdownUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

RECT GetLinkRect(CMarkdownUIRichEdit* edit, const TemplateLinkRange& link) {
    if (!edit) return RECT{0, 0, 0, 0};
    return GetLinkCharRect(edit, link.end);
}

void OnTemplateLinkHover(CMarkdownUIRichEdit* edit) {
    DuiLib::CPaintManagerUI* manager = edit ? edit->GetManager() : nullptr;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    CChatSessionService* service = GetChatSessionService();
    if (!window || !service) return;
    const TemplateLinkRange link = edit->GetCurrentLink();
    const Text id(link.data.GetData());
    if (edit->IsLinkHovered() && link.kind == kLinkUser && !id.IsEmpty() && service->GetBuddyByJid(id)) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.CloseHoverProfileCard();
        container.CancelHideHoverProfileCard();
        RECT anchor = GetLinkRect(edit, link);
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&anchor), 2);
        container.ShowHoverProfileCard(id, window, anchor, 0, 0);
        return;
    }
    OnTemplateLinkLeave(edit);
}

void OnTemplateLinkLeave(CMarkdownUIRichEdit* edit) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsCursorOverHoverProfileCard()) {
        container.CancelHoverProfileCardShow();
        container.DelayHideHoverProfileCard();
    }
    DuiLib::CPaintManagerUI* manager = edit ? edit->GetManager() : nullptr;
    HWND tooltip = manager ? manager->GetTooltipWindow() : nullptr;
    if (tooltip && ::IsWindow(tooltip)) ::SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, 0);
}
