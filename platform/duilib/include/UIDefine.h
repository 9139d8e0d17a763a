#pragma once
#include <windows.h>
#include "UIBase.h"

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

// Event numbers as the module's code relies on them (3 key down, 9 mouse
// move, 13 button down, 24 timer ...).
enum EVENTTYPE_UI {
    UIEVENT__FIRST = 1,
    UIEVENT__KEYBEGIN,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SYSKEY,
    UIEVENT__KEYEND,
    UIEVENT__MOUSEBEGIN,
    UIEVENT_MOUSEMOVE,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_BUTTONDOWN,
    UIEVENT_BUTTONUP,
    UIEVENT_RBUTTONDOWN,
    UIEVENT_DBLCLICK,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT__MOUSEEND,
    UIEVENT_KILLFOCUS,
    UIEVENT_SETFOCUS,
    UIEVENT_WINDOWSIZE,
    UIEVENT_SETCURSOR,
    UIEVENT_TIMER,
    UIEVENT_NOTIFY,
    UIEVENT_COMMAND,
    UIEVENT__LAST,
};

// Control flags (GetControlFlags).
#define UIFLAG_TABSTOP       0x00000001
#define UIFLAG_SETCURSOR     0x00000002
#define UIFLAG_WANTRETURN    0x00000004

// FindControl flags.
#define UIFIND_ALL           0x00000000
#define UIFIND_VISIBLE       0x00000001
#define UIFIND_ENABLED       0x00000002
#define UIFIND_HITTEST       0x00000004
#define UIFIND_UPDATETEST    0x00000008
#define UIFIND_TOP_FIRST     0x00000010
#define UIFIND_ME_FIRST      0x80000000

// Control states (DrawImage state suffixes, button painting).
#define UISTATE_FOCUSED      0x00000001
#define UISTATE_SELECTED     0x00000002
#define UISTATE_DISABLED     0x00000004
#define UISTATE_HOT          0x00000008
#define UISTATE_PUSHED       0x00000010
#define UISTATE_READONLY     0x00000020
#define UISTATE_CAPTURED     0x00000040

// Notification types.
#define DUI_MSGTYPE_CLICK          L"click"
#define DUI_MSGTYPE_LINK           L"link"
#define DUI_MSGTYPE_TIMER          L"timer"
#define DUI_MSGTYPE_SELECTCHANGED  L"selectchanged"
#define DUI_MSGTYPE_ITEMSELECT     L"itemselect"
#define DUI_MSGTYPE_ITEMCLICK      L"itemclick"
#define DUI_MSGTYPE_ITEMACTIVATE   L"itemactivate"
#define DUI_MSGTYPE_TEXTCHANGED    L"textchanged"
#define DUI_MSGTYPE_RETURN         L"return"
#define DUI_MSGTYPE_SETFOCUS       L"setfocus"
#define DUI_MSGTYPE_KILLFOCUS      L"killfocus"
#define DUI_MSGTYPE_WINDOWINIT     L"windowinit"
#define DUI_MSGTYPE_MENU           L"menu"
#define DUI_MSGTYPE_SCROLL         L"scroll"
#define DUI_MSGTYPE_TABSELECT      L"tabselect"
#define DUI_MSGTYPE_VALUECHANGED   L"valuechanged"
#define DUI_MSGTYPE_DROPDOWN       L"dropdown"
#define DUI_MSGTYPE_HEADERCLICK    L"headerclick"
#define DUI_MSGTYPE_DBCLICK        L"dbclick"
#define DUI_MSGTYPE_DIALOGIDOK     L"dialogidok"
#define DUI_MSGTYPE_DIALOGIDCANCEL L"dialogidcancel"
#define DUI_MSGTYPE_MOUSEENTER     L"mouseenter"
#define DUI_MSGTYPE_MOUSELEAVE     L"mouseleave"

// A notification the paint manager hands to its notifiers.
struct TNotifyUI {
    CDuiString sType;
    CDuiString sVirtualWnd;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// An input or life-cycle event delivered to a control's DoEvent.
struct TEventUI {
    int Type = 0;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    TCHAR chKey = 0;
    WORD wKeyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The key of a UIEVENT_KEYDOWN: the character when the event carries one,
// else the virtual key in wParam.
inline UINT EventKey(const TEventUI& event)
{
    return event.chKey ? UINT(event.chKey) : UINT(event.wParam);
}

// Receives the notifications of a paint manager (AddNotifier).
class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees window messages before (pre-message) or during the manager's handling.
// Setting bHandled stops the message there and returns the result.
class IMessageFilterUI {
public:
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

class ITranslateAccelerator {
public:
    virtual LRESULT TranslateAccelerator(MSG* pMsg) = 0;
};

// Heap data of a posted notification: the receiver frees lParam when the
// notification type asks for it (see CPaintManagerUI::SendNotify).
typedef void (*PFNFREENOTIFYDATA)(LPARAM lParam);

} // namespace DuiLib
