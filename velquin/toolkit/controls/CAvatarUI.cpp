// The avatar: attributes, photo loading (now or when first painted), the
// initials and the mouse.
#include "controls/CAvatarUI.h"

#include <gdiplus.h>

#include <cwchar>
#include <vector>

#include "images/PictureCache.h"
#include "notification/ThreadTimers.h"

namespace {

bool IsTrue(LPCTSTR value) {
    return value && wcscmp(value, L"true") == 0;
}

int ToInt(LPCTSTR value, int fallback) {
    if (!value) return fallback;
    wchar_t* end = nullptr;
    const long n = wcstol(value, &end, 10);
    return end != value ? static_cast<int>(n) : fallback;
}

}  // namespace

CAvatarUI::CAvatarUI() = default;

CAvatarUI::~CAvatarUI() {
    KillTimerOf(lazyTimer_);
}

LPCTSTR CAvatarUI::GetClass() const {
    return L"AvatarUI";
}

LPVOID CAvatarUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AvatarUI") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

UINT CAvatarUI::GetControlFlags() const {
    return showHandCursor_ ? UIFLAG_SETCURSOR : 0;
}

void CAvatarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"frameimage") == 0) {
        frameImage_ = pstrValue;
        Invalidate();
    } else if (wcscmp(pstrName, L"font") == 0) {
        font_ = ToInt(pstrValue, font_);
        Invalidate();
    } else if (wcscmp(pstrName, L"bubblefont") == 0) {
        bubbleFont_ = ToInt(pstrValue, bubbleFont_);
        Invalidate();
    } else if (wcscmp(pstrName, L"bubblebkimage") == 0) {
        bubbleBkImage_ = pstrValue;
        Invalidate();
    } else if (wcscmp(pstrName, L"bubbleminwidth") == 0) {
        bubbleMinWidth_ = ToInt(pstrValue, bubbleMinWidth_);
    } else if (wcscmp(pstrName, L"showhandcursor") == 0) {
        showHandCursor_ = IsTrue(pstrValue);
    } else if (wcscmp(pstrName, L"enableclick") == 0) {
        enableClick_ = IsTrue(pstrValue);
    } else if (wcscmp(pstrName, L"useroundmask") == 0) {
        roundMask_ = IsTrue(pstrValue);
    } else if (wcscmp(pstrName, L"loadimagewhenvisible") == 0) {
        loadWhenVisible_ = IsTrue(pstrValue);
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

Cmm::CStringT<wchar_t> CAvatarUI::InitialsOf(const Cmm::CStringT<wchar_t>& name) {
    Cmm::CStringT<wchar_t> trimmed = name;
    trimmed.Trim();
    std::vector<Cmm::CStringT<wchar_t>> words;
    Cmm::CStringT<wchar_t> word;
    for (int i = 0; i <= trimmed.GetLength(); ++i) {
        const wchar_t c = trimmed.GetAt(i);
        if (c == 0 || c == L' ' || c == L'\t') {
            word.Trim();
            if (!word.IsEmpty()) words.push_back(word);
            word.Empty();
        } else {
            word += c;
        }
    }
    Cmm::CStringT<wchar_t> initials;
    if (!words.empty()) initials += words[0].GetAt(0);
    if (words.size() >= 2) initials += words[1].GetAt(0);
    initials.Trim();
    initials.MakeUpper();
    if (initials.GetLength() > 1 && initials.GetAt(0) > 127) initials = initials.Left(1);
    return initials;
}

void CAvatarUI::SetName(const Cmm::CStringT<wchar_t>& name) {
    name_ = name;
    initials_ = InitialsOf(name);
    if (roundMask_) RebuildRoundedImage();
    Invalidate();
}

void CAvatarUI::SetBubbleText(const Cmm::CStringT<wchar_t>& text) {
    bubbleText_ = text;
    Invalidate();
}

void CAvatarUI::SetDimmed(bool dimmed) {
    dimmed_ = dimmed;
    if (roundMask_) RebuildRoundedImage();
    Invalidate();
}

void CAvatarUI::SetAvatarBkColor(DWORD argb) {
    bkColour_ = argb;
    if (roundMask_) RebuildRoundedImage();
    Invalidate();
}

void CAvatarUI::FetchPicture(bool reload) {
    if (imagePath_.IsEmpty()) return;
    if (reload) ReloadFilePicture(sized_, imagePath_.c_str());
    picture_ = sized_ ? GetSizedFilePicture(60, 60, nullptr, imagePath_.c_str())
                      : GetFilePicture(1, 0, 0, 0, 0, imagePath_.c_str());
    // A photo that does not load: the initials show instead.
    if (!picture_) imagePath_.Empty();
    if (roundMask_) RebuildRoundedImage();
    Invalidate();
}

void CAvatarUI::SetImagePath(bool reload, const Cmm::CStringT<wchar_t>& path) {
    if (loadWhenVisible_) {
        if (!reload && path.CompareNoCase(imagePath_) == 0) return;
        KillTimerOf(lazyTimer_);
        imagePath_ = path;
        picture_ = nullptr;
        reloadPending_ = reload;
        Invalidate();
        return;
    }
    imagePath_ = path;
    picture_ = nullptr;
    FetchPicture(reload);
}

void CAvatarUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != lazyTimer_) return;
    KillTimerOf(lazyTimer_);
    const bool reload = reloadPending_;
    reloadPending_ = false;
    FetchPicture(reload);
}

void CAvatarUI::SetPos(RECT rc, bool bNeedInvalidate) {
    const SIZE before = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    CControlUI::SetPos(rc, bNeedInvalidate);
    const SIZE now = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    if (roundMask_ && (now.cx != before.cx || now.cy != before.cy)) RebuildRoundedImage();
}

void CAvatarUI::DoEvent(DuiLib::TEventUI& event) {
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            buttonState_ |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        break;
    case DuiLib::UIEVENT_MOUSEMOVE:
        if (buttonState_ & UISTATE_CAPTURED) {
            if (inside) buttonState_ |= UISTATE_PUSHED;
            else buttonState_ &= ~UISTATE_PUSHED;
            Invalidate();
        }
        break;
    case DuiLib::UIEVENT_BUTTONUP:
        if (buttonState_ & UISTATE_CAPTURED) {
            buttonState_ &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (inside && enableClick_) {
                // Activating reports the click.
                if (Activate() && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
                return;
            }
        }
        break;
    case DuiLib::UIEVENT_MOUSEENTER:
        buttonState_ |= UISTATE_HOT;
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, L"mouseenter");
        break;
    case DuiLib::UIEVENT_MOUSELEAVE:
        buttonState_ &= ~UISTATE_HOT;
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, L"mouseleave");
        break;
    case DuiLib::UIEVENT_SETCURSOR:
        if (showHandCursor_) {
            ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return;
        }
        break;
    default:
        break;
    }
    CControlUI::DoEvent(event);
}
