#include "chat/page/ChatPanelControls.h"

#include <new>

#include "Cmm/CmmString.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "controls/CAppTemplateContentUI.h"
#include "controls/CChatImageUI.h"
#include "controls/CCircleProgressUI.h"
#include "controls/CNewAvatarUI.h"
#include "controls/CSmallLayoutControls.h"
#include "list/CListUIEx.h"
#include "richedit/CLabelRichEditUI.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CRichEditUIEx.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "services/MainUIServices.h"

DuiLib::CControlUI* CreateConversationControl(LPCTSTR className) {
    if (!className) return nullptr;
    const Cmm::CStringT<wchar_t> name(className);
    if (name == L"ListEx") return new (std::nothrow) CListUIEx();
    if (name == L"NewAvatarUI") return new (std::nothrow) CNewAvatarUI();
    if (name == L"SystemMsgItem") return new (std::nothrow) CSystemMsgItemUI();
    if (name == L"ChatImage") return new (std::nothrow) CChatImageUI(GetHostAppAPISlot23FromUI());
    if (name == L"TunedText") return new (std::nothrow) CTunedTextUI();
    if (name == L"ChatImageContainer") return new (std::nothrow) CChatImageContainerUI();
    if (name == L"RichEditEx") return new (std::nothrow) CRichEditUIEx();
    if (name == L"VerticalSideBar") return new (std::nothrow) CVerticalSideBarUI();
    if (name == L"AppTemplateContent") return new (std::nothrow) CAppTemplateContentUI();
    if (name == L"MarkdownRichEdit") return new (std::nothrow) CMarkdownUIRichEdit();
    if (name == L"TextLinkRichEdit") return new (std::nothrow) CTextLinkUIRichEdit();
    return nullptr;
}

DuiLib::CControlUI* CreateInfoPanelControl(LPCTSTR className) {
    if (DuiLib::CControlUI* shared = CreateConversationControl(className)) return shared;
    if (!className) return nullptr;
    const Cmm::CStringT<wchar_t> name(className);
    if (name == L"CircleProgress") return new (std::nothrow) CCircleProgressUI();
    if (name == L"RichEditWithCopyUI") return new (std::nothrow) CRichEditWithCopyMenuUI();
    return nullptr;
}
