#pragma once

#include <windows.h>

namespace DuiLib {
class CControlUI;
}

// The custom controls a conversation's layouts name, made by class name for
// the layout builder: the ones the conversation panel and its info side
// panel share ("ListEx", "NewAvatarUI", "ChatImage", "TunedText",
// "ChatImageContainer", "RichEditEx", "VerticalSideBar",
// "AppTemplateContent", "MarkdownRichEdit", "TextLinkRichEdit"). Null for
// any other name; the caller owns the control.
DuiLib::CControlUI* CreateConversationControl(LPCTSTR className);
