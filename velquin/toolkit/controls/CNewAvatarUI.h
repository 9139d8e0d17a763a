#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "controls/AvatarFaceCache.h"

class CQPPicture;
class CNewAvatarUI;
namespace Gdiplus {
class Bitmap;
class Graphics;
}

// Where an avatar reports to its owner (the avatar helper of the chat side).
class INewAvatarNotifyHandler {
public:
    virtual ~INewAvatarNotifyHandler() = default;
    // Every notification the avatar sends ("mouseenter", "mouseleave",
    // "click", ...), with the avatar as sender. The result is ignored.
    virtual bool OnAvatarNotify(DuiLib::TNotifyUI& msg) = 0;
    // The cursor left the avatar while the handler's hover card was up.
    virtual void OnAvatarHoverEnd(CNewAvatarUI* avatar) = 0;
};

// The rounded avatar ("NewAvatarUI") of session lists, message items,
// member lists, search results and toasts: a picture, or the initials on a
// coloured tile, an optional overlay icon (group, system), an optional grey
// outline and a presence badge in the top-right corner. The rounded picture
// is rendered once into an off-screen bitmap and drawn from it at each paint.
class CNewAvatarUI : public DuiLib::CControlUI, public Cmm::CTimerProc {
public:
    CNewAvatarUI();
    ~CNewAvatarUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintBkImage(HDC hDC) override;
    void PaintBorder(HDC hDC) override;
    // The bitmap is rendered again at the next paint (a DPI change).
    void ReLayout() override { m_bNeedRender = true; }
    void ReLayoutSelf() override { m_bNeedRender = true; }
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Back to the defaults for reuse in another row; keeps the picture and
    // the rendered bitmap and does not repaint.
    void Reset();
    // A different id while a hover card is up ends the hover first.
    void SetUserId(const Cmm::CStringT<wchar_t>& id);
    // The id; an empty one is first taken from the control's user data.
    Cmm::CStringT<wchar_t> GetUserId();
    // Marks the avatar as one of a member list's rows.
    void SetMemberAvatar(bool member) { m_bMemberAvatar = member; }
    bool IsMemberAvatar() const { return m_bMemberAvatar; }
    // The card mode the chat UI manager gives the avatars of people
    // (IPTUIChatManager::GetAvatarMode); kept as the hover mode.
    void SetAvatarMode(int mode) { m_nHoverMode = mode; }
    int GetAvatarMode() const { return m_nHoverMode; }
    // The picture: a file path, or with `resource` an image of the resource
    // module. In icon mode (display mode 1) only `force` shows a picture. A
    // picture that does not load leaves the path empty and the tile shown.
    void SetImagePath(const Cmm::CStringT<wchar_t>& path, bool resource = false, bool force = false);
    void SetGroupIcon(bool big, bool selected, bool dark);
    void SetSmallGroupIcon(bool selected, bool dark) { SetGroupIcon(false, selected, dark); }
    void SetSystemNotificationIcon();
    // The overlay image attribute string (no repaint).
    void SetText(LPCTSTR pstrText) override;
    // The trimmed name and its initials (no repaint).
    void SetDisplayName(const Cmm::CStringT<wchar_t>& name);
    void SetPresenceImage(const Cmm::CStringT<wchar_t>& image);
    void SetBkColor(DWORD argb);
    void SetPresenceOffset(int x, int y);
    // The badge of a presence state (see GetPresenceIconName); an unknown
    // state clears it. `corner` keeps it in the corner in icon mode.
    void SetPresence(int state, bool selected, bool corner, bool dark);
    // Polls the cursor every 500 ms while the handler's hover card is up.
    void StartHoverCheck();
    void StopHoverCheck();
    void NotifyHoverEnd();

    const Cmm::CStringT<wchar_t>& GetImagePath() const { return m_strImagePath; }
    const Cmm::CStringT<wchar_t>& GetDisplayName() const { return m_strDisplayName; }
    const Cmm::CStringT<wchar_t>& GetInitials() const { return m_strInitials; }
    const Cmm::CStringT<wchar_t>& GetOverlayImage() const { return m_strOverlayImage; }
    const Cmm::CStringT<wchar_t>& GetPresenceImage() const { return m_strPresenceImage; }
    CQPPicture* GetPicture() const { return m_pPicture; }
    Gdiplus::Bitmap* GetRenderedBitmap() const { return m_pBitmap.get(); }
    DWORD GetAvatarBkColor() const { return m_dwBkColor; }
    DWORD GetRingColor() const { return m_dwRingColor; }
    bool IsRoundBadge() const { return m_bRoundBadge; }
    bool IsPictureMode() const { return m_bPictureMode; }
    SIZE GetBadgeSize() const { return {m_nBadgeWidth, m_nBadgeHeight}; }
    bool IsHoverChecking() const { return m_uHoverTimer != 0; }
    // How many times the bitmap was rendered (diagnostics and tests).
    int GetRenderCount() const { return m_nRenderCount; }
    // The rectangle the avatar is drawn in, in pixels.
    RECT GetAvatarRect() const;

    // Set by owners.
    int m_nHoverMode = 0;
    INewAvatarNotifyHandler* m_pNotifyHandler = nullptr;
    int m_iFont = -1;
    int m_nDisplayMode = 0;
    bool m_bDrawOutline = false;
    bool m_bFullBounds = false;
    // The face's distance from the control's edges (logical pixels) unless
    // it takes the full bounds; the presence badge keeps to the control's
    // corner, so a wider margin keeps the badge off the initials.
    int m_nFaceInset = 2;
    // Written by the notify handler while its hover card is up.
    bool m_bHoverCardShown = false;
    // 0x08 hot, 0x10 pushed (a mouse click), 0x40 captured.
    UINT m_uButtonState = 0;

private:
    bool OnSelfNotify(void* param);
    void RenderBitmap();
    void PaintTile(HDC hDC, const RECT& avatar);
    void PaintRing(HDC hDC);
    void SetupGraphics(Gdiplus::Graphics& graphics) const;

    Cmm::CStringT<wchar_t> m_strImagePath;
    Cmm::CStringT<wchar_t> m_strPresenceImage;
    CQPPicture* m_pPicture = nullptr;  // from the picture cache, never freed here
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
    int m_nRadiusX = 8;
    int m_nRadiusY = 8;
    DWORD m_dwBkColor = 0xFF2DBEFF;
    Cmm::CStringT<wchar_t> m_strDisplayName;
    Cmm::CStringT<wchar_t> m_strInitials;
    Cmm::CStringT<wchar_t> m_strOverlayImage;
    Cmm::CStringT<wchar_t> m_strUserId;
    bool m_bShowHandCursor = false;
    bool m_bEnableClick = false;
    bool m_bPictureMode = true;
    int m_nBadgeWidth = 0;
    int m_nBadgeHeight = 0;
    DWORD m_dwRingColor = 0xFFFFFFFF;
    bool m_bNeedRender = false;
    UINT_PTR m_uHoverTimer = 0;
    bool m_bRoundBadge = false;
    bool m_bBadgeSelected = false;
    bool m_bMemberAvatar = false;
    int m_nRenderCount = 0;
    // What each paint draws: the rounded picture or the colour tile, and the
    // badge's ring.
    AvatarFaceCache m_face;
    AvatarFaceCache m_ring;
};

// Draws (outline, and with `fill` fills) a rounded rectangle of radius `r`
// at (x, y) of w x h in `argb`.
void DrawRoundRect(Gdiplus::Graphics& graphics, float x, float y, float w, float h, float r, DWORD argb, bool fill);
