#pragma once
// Umbrella header of our DuiLib-style framework (namespace DuiLib).
#include <windows.h>
#include <commctrl.h>
#include "UIBase.h"
#include "CDuiString.h"
#include "UIDefine.h"
#include "UIDiag.h"
#include "UIDelegate.h"
#include "CMarkup.h"
#include "CScalable.h"
#include "CHighDpi.h"
#include "CHighDpiWnd.h"
#include "CHighContrastStateProvider.h"
#include "CPaintManagerUI.h"
#include "CWindowWnd.h"
#include "CModelessWindow.h"
#include "CControlFactory.h"
#include "CAccProxy.h"
#include "CAccProxies.h"
#include "CControlUI.h"
#include "CContainerUI.h"
#include "CScrollBarUI.h"
#include "CLayoutEngine.h"
#include "CSeparatorDrag.h"
#include "CStackLayoutUI.h"
#include "CVerticalLayoutUI.h"
#include "CHorizontalLayoutUI.h"
#include "CTabLayoutUI.h"
#include "CTileLayoutUI.h"
#include "CLabelUI.h"
#include "CButtonUI.h"
#include "COptionUI.h"
#include "CEditUI.h"
#include "UIListInterfaces.h"
#include "CDialogBuilder.h"
#include "CUIlibApp.h"
#include "CRenderEngine.h"

// Richer controls live in their own headers (controls/ and svg/ are on the
// include path); each joins the umbrella once it exists.
#if __has_include("UIDuiExtras.h")
#include "UIDuiExtras.h"
#endif
#if __has_include("CListUI.h")
#include "CListUI.h"
#endif
#if __has_include("CTabBarUI.h")
#include "CTabBarUI.h"
#endif
#if __has_include("CComboUI.h")
#include "CComboUI.h"
#endif
#if __has_include("CRichEditUI.h")
#include "CRichEditUI.h"
#endif
#if __has_include("CProgressUI.h")
#include "CProgressUI.h"
#endif
#if __has_include("CSliderUI.h")
#include "CSliderUI.h"
#endif
#if __has_include("CGifAnimUI.h")
#include "CGifAnimUI.h"
#endif
#if __has_include("CCalendarUI.h")
#include "CCalendarUI.h"
#endif
#if __has_include("CActiveXUI.h")
#include "CActiveXUI.h"
#endif
#if __has_include("CWebBrowserUI.h")
#include "CWebBrowserUI.h"
#endif
#if __has_include("CRoundButtonUI.h")
#include "CRoundButtonUI.h"
#endif
#if __has_include("CMeetingNumberEditUI.h")
#include "CMeetingNumberEditUI.h"
#endif
#if __has_include("CWinObjectUI.h")
#include "CWinObjectUI.h"
#endif
#if __has_include("CListComboLabelElementUI.h")
#include "CListComboLabelElementUI.h"
#endif
#include "CTileItemUI.h"
