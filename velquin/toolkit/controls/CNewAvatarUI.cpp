// The rounded avatar: setters, presence badge, events and the hover check.
#include "controls/CNewAvatarUI.h"

#include <gdiplus.h>

#include <cwchar>
#include <string>

#include "controls/CAvatarUI.h"
#include "entry/ModuleResources.h"
#include "images/PictureCache.h"
#include "notification/ThreadTimers.h"
#include "utils/PresenceIcon.h"

namespace {

constexpr DWORD kDefaultTileColour = 0xFF2DBEFF;
constexpr UINT kHoverCheckMs = 500;
constexpr DWORD kRoleButtonDropDown = 0x38;

const wchar_t* const kCentred = L"restype='QPIMGRES' halign='center' valign='center'";

Cmm::CStringT<wchar_t> CentredIcon(const wchar_t* name, bool adaptive) {
    Cmm::CStringT<wchar_t> image;
    image.Format(L"res='%s' %s%s", name, kCentred, adaptive ? L" highcontrast_coloradaptive='true'" : L"");
    return image;
}

}  // namespace

CNewAvatarUI::CNewAvatarUI() = default;

CNewAvatarUI::~CNewAvatarUI() {
    NotifyHoverEnd();
    OnNotify -= DuiLib::MakeDelegate(this, &CNewAvatarUI::OnSelfNotify);
    KillTimerOf(m_uHoverTimer);
}

LPCTSTR CNewAvatarUI::GetClass() const {
    return L"NewAvatarUI";
}

LPVOID CNewAvatarUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"NewAvatarUI") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

UINT CNewAvatarUI::GetControlFlags() const {
    return (m_bShowHandCursor ? UIFLAG_SETCURSOR : 0) | (m_bKeyboardEnabled ? UIFLAG_TABSTOP : 0);
}

bool CNewAvatarUI::Activate() {
    if (!CControlUI::Activate()) return false;
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
    return true;
}

void CNewAvatarUI::Reset() {
    m_strImagePath.Empty();
    m_strPresenceImage.Empty();
    m_strDisplayName.Empty();
    m_strInitials.Empty();
    m_strOverlayImage.Empty();
    m_strUserId.Empty();
    m_nRadiusX = m_nRadiusY = 8;
    m_dwBkColor = kDefaultTileColour;
    m_iFont = -1;
    m_dwRingColor = 0xFFFFFFFF;
    m_nHoverMode = 0;
    m_bShowHandCursor = false;
    m_uButtonState = 0;
    m_bEnableClick = false;
    m_nDisplayMode = 0;
    m_bPictureMode = true;
    m_nBadgeWidth = m_nBadgeHeight = 0;
    m_pNotifyHandler = nullptr;
    m_bDrawOutline = m_bFullBounds = m_bRoundBadge = false;
    m_bMemberAvatar = false;
    m_nFaceInset = 2;
}

void CNewAvatarUI::SetUserId(const Cmm::CStringT<wchar_t>& id) {
    if (!m_strUserId.IsEmpty() && m_strUserId != id) NotifyHoverEnd();
    m_strUserId = id;
}

Cmm::CStringT<wchar_t> CNewAvatarUI::GetUserId() {
    if (m_strUserId.IsEmpty()) m_strUserId = GetUserData().GetData();
    return m_strUserId;
}

namespace {

// The resource name of a picture given as a name or in the image-attribute
// form "res='NAME' restype='...' ...": NAME.
std::wstring ResourceNameOf(const Cmm::CStringT<wchar_t>& given) {
    const std::wstring text = given.c_str();
    if (text.rfind(L"res='", 0) != 0) return text;
    const size_t end = text.find(L'\'', 5);
    return end == std::wstring::npos ? text.substr(5) : text.substr(5, end - 5);
}

}  // namespace

void CNewAvatarUI::SetImagePath(const Cmm::CStringT<wchar_t>& path, bool resource, bool force) {
    m_strOverlayImage.Empty();
    if (m_nDisplayMode == 1 && !force) {
        m_strImagePath.Empty();
        m_bPictureMode = false;
    } else {
        m_strImagePath = path;
        m_bPictureMode = true;
    }
    // A file changed on disk is read again.
    if (!m_strImagePath.IsEmpty()) ReloadFilePicture(false, m_strImagePath.c_str());
    m_pPicture = resource ? GetResourcePicture(GetResourceModule(), 1, 0, 0, 0, 0, ResourceNameOf(m_strImagePath).c_str())
                          : GetFilePicture(1, 0, 0, 0, 0, m_strImagePath.c_str());
    if (!m_pPicture) m_strImagePath.Empty();
    RenderBitmap();
    Invalidate();
}

void CNewAvatarUI::SetGroupIcon(bool big, bool selected, bool dark) {
    m_strImagePath.Empty();
    m_pPicture = nullptr;
    RenderBitmap();
    m_dwBkColor = 0xFFF7F7FA;
    const wchar_t* name = nullptr;
    if (big) name = L"ICON_GROUP_BIG.svg";
    else if (selected && !m_bPictureMode) name = dark ? L"ICON_GROUP_SELECTED_DARK.SVG" : L"ICON_GROUP_SELECTED_LIGHT.SVG";
    else name = dark ? L"ICON_GROUP_DARK.SVG" : L"ICON_GROUP_LIGHT.SVG";
    m_strOverlayImage = CentredIcon(name, true);
}

void CNewAvatarUI::SetSystemNotificationIcon() {
    m_strImagePath.Empty();
    m_pPicture = nullptr;
    RenderBitmap();
    m_bPictureMode = true;
    m_dwBkColor = 0xFF0E71EB;
    m_strOverlayImage = CentredIcon(L"SYSTEM_NOTIFICATION_SEARCH.SVG", false);
}

void CNewAvatarUI::SetText(LPCTSTR pstrText) {
    m_strOverlayImage = pstrText ? pstrText : L"";
}

void CNewAvatarUI::SetDisplayName(const Cmm::CStringT<wchar_t>& name) {
    m_strDisplayName = name;
    m_strDisplayName.Trim();
    m_strInitials = CAvatarUI::InitialsOf(m_strDisplayName);
}

void CNewAvatarUI::SetPresenceImage(const Cmm::CStringT<wchar_t>& image) {
    if (image == m_strPresenceImage) return;
    m_strPresenceImage = image;
    Invalidate();
}

void CNewAvatarUI::SetBkColor(DWORD argb) {
    if (argb == m_dwBkColor) return;
    m_dwBkColor = argb;
    Invalidate();
}

void CNewAvatarUI::SetPresenceOffset(int x, int y) {
    if (x == m_nRadiusX && y == m_nRadiusY) return;
    m_nRadiusX = x;
    m_nRadiusY = y;
    Invalidate();
}

void CNewAvatarUI::SetPresence(int state, bool selected, bool corner, bool dark) {
    Cmm::CStringT<wchar_t> name;
    GetPresenceIconName(state, selected, dark, name);
    if (name.IsEmpty()) {
        m_strPresenceImage.Empty();
        Invalidate();
        return;
    }
    const DuiLib::TImageInfo* info = m_pManager ? m_pManager->GetImageEx(name.c_str(), L"QPIMGRES") : nullptr;
    if (!info) return;
    // The manager loads the image at its scale; the badge size is logical.
    const int scale = static_cast<int>(m_pManager->GetScaleFactor());
    m_nBadgeWidth = scale > 0 ? ::MulDiv(info->nX, 100, scale) : info->nX;
    m_nBadgeHeight = scale > 0 ? ::MulDiv(info->nY, 100, scale) : info->nY;
    m_bBadgeSelected = selected;
    m_bRoundBadge = info->nX == info->nY && state != 3;
    m_dwRingColor = selected ? 0xFF0E71EB : dark ? 0xFF45455D : 0xFFFFFFFF;
    if (m_nDisplayMode == 1 && !corner) {
        m_strPresenceImage.Format(L"res='%s' restype='QPIMGRES' halign='center' valign='center'", name.c_str());
    } else {
        const int width = GetFixedWidth();
        m_strPresenceImage.Format(L"res='%s' restype='QPIMGRES' dest='%d,%d,%d,%d'", name.c_str(),
                                  width - m_nBadgeWidth, 0, width, m_nBadgeHeight);
    }
    Invalidate();
}

void CNewAvatarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"font") == 0) {
        m_iFont = static_cast<int>(wcstol(pstrValue, nullptr, 10));
        Invalidate();
    } else if (wcscmp(pstrName, L"showhandcursor") == 0) {
        m_bShowHandCursor = wcscmp(pstrValue, L"true") == 0;
    } else if (wcscmp(pstrName, L"enableclick") == 0) {
        m_bEnableClick = wcscmp(pstrValue, L"true") == 0;
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

void CNewAvatarUI::SetPos(RECT rc, bool bNeedInvalidate) {
    const SIZE before = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    CControlUI::SetPos(rc, bNeedInvalidate);
    if (before.cx != m_rcItem.right - m_rcItem.left || before.cy != m_rcItem.bottom - m_rcItem.top) RenderBitmap();
}

void CNewAvatarUI::DoInit() {
    OnNotify += DuiLib::MakeDelegate(this, &CNewAvatarUI::OnSelfNotify);
}

bool CNewAvatarUI::OnSelfNotify(void* param) {
    if (m_pNotifyHandler && param) m_pNotifyHandler->OnAvatarNotify(*static_cast<DuiLib::TNotifyUI*>(param));
    return true;
}

void CNewAvatarUI::DoEvent(DuiLib::TEventUI& event) {
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        break;
    case DuiLib::UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            if (inside) m_uButtonState |= UISTATE_PUSHED;
            else m_uButtonState &= ~UISTATE_PUSHED;
        }
        break;
    case DuiLib::UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            if (inside && m_bEnableClick) {
                // The handler reads the pushed bit to tell a click from a key.
                Activate();
                m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
                return;
            }
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        }
        break;
    case DuiLib::UIEVENT_MOUSEENTER:
        m_uButtonState |= UISTATE_HOT;
        if (m_pManager) m_pManager->SendNotify(this, L"mouseenter");
        break;
    case DuiLib::UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        if (m_pManager) m_pManager->SendNotify(this, L"mouseleave");
        break;
    case DuiLib::UIEVENT_SETCURSOR:
        if (m_bShowHandCursor) {
            ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return;
        }
        break;
    case DuiLib::UIEVENT_KEYUP:
        if (IsKeyboardEnabled()) {
            if (event.chKey == VK_RETURN || event.chKey == VK_SPACE) {
                Activate();
                return;
            }
            if (event.chKey == VK_DOWN) {
                if (GetAccProxyObject() && GetAccProxyObject()->GetAccRole() == kRoleButtonDropDown) Activate();
                return;
            }
        }
        break;
    default:
        break;
    }
    CControlUI::DoEvent(event);
}

void CNewAvatarUI::StartHoverCheck() {
    KillTimerOf(m_uHoverTimer);
    SetTimerOn(m_uHoverTimer, kHoverCheckMs, this);
}

void CNewAvatarUI::StopHoverCheck() { KillTimerOf(m_uHoverTimer); }

void CNewAvatarUI::NotifyHoverEnd() {
    if (m_pNotifyHandler && m_bHoverCardShown) m_pNotifyHandler->OnAvatarHoverEnd(this);
}

void CNewAvatarUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != m_uHoverTimer) return;
    KillTimerOf(m_uHoverTimer);
    if (IsVisible() && m_pManager && m_pManager->GetPaintWindow()) {
        POINT cursor = {0, 0};
        ::GetCursorPos(&cursor);
        RECT screen = m_rcItem;
        ::MapWindowPoints(m_pManager->GetPaintWindow(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
        if (::PtInRect(&screen, cursor)) {
            SetTimerOn(m_uHoverTimer, kHoverCheckMs, this);
            return;
        }
    }
    NotifyHoverEnd();
}
