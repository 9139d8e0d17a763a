#pragma once

#include <windows.h>

namespace DuiLib {
class CControlUI;
}

// The custom controls a conversation's layouts name, made by class name for
// the layout builder: the ones the conversation panel and its info side
// panel share ("ListEx", "NewAvatarUI", "SystemMsgItem", "ChatImage",
// "TunedText", "ChatImageContainer", "RichEditEx", "VerticalSideBar",
// "AppTemplateContent", "MarkdownRichEdit", "TextLinkRichEdit"). Null for
// any other name; the caller owns the control.
DuiLib::CControlUI* CreateConversationControl(LPCTSTR className);
// The info side panel's controls: the conversation's, the upload progress
// circle ("CircleProgress") and the copy-menu rich edit
// ("RichEditWithCopyUI"). Null for any other name; the caller owns it.
DuiLib::CControlUI* CreateInfoPanelControl(LPCTSTR className);
