#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include <map>
#include <deque>
#include <unordered_map>
#include "UIDefine.h"
#include "CHighDpi.h"
#include "UIHandlerList.h"

namespace DuiLib {

class CControlUI;
class CContainerUI;

struct TFontInfo {
    HFONT hFont = nullptr;        // owned by the manager
    CDuiString sFontName;
    int iSize = 12;               // logical size; the font is made at the scale factor
    bool bBold = false;
    bool bUnderline = false;
    bool bItalic = false;
    TEXTMETRIC tm = {};
};

struct TImageInfo {
    HBITMAP hBitmap = nullptr;    // 32-bit premultiplied top-down DIB, owned by the cache
    LPBYTE pBits = nullptr;
    int nX = 0;
    int nY = 0;
    bool bAlpha = false;
    DWORD dwMask = 0;
    CDuiString sResType;
    // The scale factor the picture was drawn at (a vector picture drawn for
    // a 150 % window is 1.5 times its natural size); a "source" rectangle,
    // given in natural units, is scaled by it.
    UINT uRasterScale = 100;

    // Colour adaptation for high-contrast themes. Both recolour nWidth x
    // nHeight pixels in place, laid out as pBits is (premultiplied BGRA, 4
    // bytes each, rows packed, no padding), and keep every pixel's alpha, so
    // a transparent pixel stays transparent. Null bits or an empty size do
    // nothing.
    // High contrast: every pixel takes the colour r, g, b at its own coverage.
    static void GenerateImageHighContrast(LPBYTE pBits, int nWidth, int nHeight, BYTE r, BYTE g, BYTE b);
    // Similar contrast: every pixel takes the colour r, g, b scaled by its
    // own luminance, so the image keeps its light and dark parts.
    static void GenerateImageSimilarContrast(LPBYTE pBits, int nWidth, int nHeight, BYTE r, BYTE g, BYTE b);
};

typedef CControlUI* (CALLBACK* FINDCONTROLPROC)(CControlUI*, LPVOID);

// The window-independent heart of a DuiLib window: control tree, name map,
// focus/hover/capture, notifications, timers, fonts, images, DPI. Window
// messages reach it through MessageHandler; tests may feed them directly.
class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();

    // Binds to a window (may be null for window-less use in tests).
    void Init(HWND hWnd, LPCTSTR pstrName = nullptr);
    HWND GetPaintWindow() const { return m_hWndPaint; }
    HDC GetPaintDC() const { return m_hDcPaint; }
    LPCTSTR GetName() const { return m_sName; }
    POINT GetMousePos() const { return m_ptLastMousePos; }
    SIZE GetClientSize() const;
    SIZE GetInitSize() const { return m_szInitWindowSize; }
    void SetInitSize(int cx, int cy);
    RECT GetSizeBox() const { return m_rcSizeBox; }
    void SetSizeBox(const RECT& rc) { m_rcSizeBox = rc; }
    RECT GetCaptionRect() const { return m_rcCaption; }
    void SetCaptionRect(const RECT& rc) { m_rcCaption = rc; }
    SIZE GetRoundCorner() const { return m_szRoundCorner; }
    void SetRoundCorner(int cx, int cy) { m_szRoundCorner = {cx, cy}; }
    SIZE GetMinInfo() const { return m_szMinWindow; }
    void SetMinInfo(int cx, int cy) { m_szMinWindow = {cx, cy}; }
    SIZE GetMaxInfo() const { return m_szMaxWindow; }
    void SetMaxInfo(int cx, int cy) { m_szMaxWindow = {cx, cy}; }
    void SetBackgroundTransparent(bool b) { m_bLayered = b; }
    bool IsBackgroundTransparent() const { return m_bLayered; }
    void SetTransparent(int alpha);

    // Process-wide settings.
    static HINSTANCE GetInstance();
    static void SetInstance(HINSTANCE h);
    static CDuiString GetInstancePath();
    static CDuiString GetResourcePath();
    static void SetResourcePath(LPCTSTR path);
    static HINSTANCE GetResourceDll();
    static void SetResourceDll(HINSTANCE h);
    static void MessageLoop();
    // Runs the pre-message filters of the manager owning the message's window
    // (or one of its ancestors); true when a filter took the message.
    static bool TranslateMessage(const LPMSG pMsg);
    static void Term();
    // A control of a registered class name (the plug-in factory), or null.
    static CControlUI* CreateControl(LPCTSTR pstrClass);

    // Tree.
    bool AttachDialog(CControlUI* pControl);
    CControlUI* GetRoot() const { return m_pRoot; }
    // Registers the names of a subtree and gives it this manager.
    bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
    // Forgets everything that points at a control about to die.
    void ReapObjects(CControlUI* pControl);
    void NeedUpdate() { m_bUpdateNeeded = true; }
    bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
    // Has the part of `rcItem` inside the client painted next. Parts outside
    // the client are not passed on (each is a call to the window server),
    // nor is any part while the whole client, invalidated in the same
    // layout pass, waits for its paint.
    void Invalidate(RECT& rcItem);
    // Lays out the root in the client rectangle when needed.
    void UpdateLayout();
    // Counts the calls of UpdateLayout (never 0).
    UINT GetLayoutPass() const { return m_uLayoutPass; }
    // Paints the tree into any DC (the window's, a memory DC in tests).
    void PaintTo(HDC hDC, const RECT& rcPaint);
    // What a window with a transparent background ("bktrans") hands to
    // UpdateLayeredWindow: the tree painted into `hDC`, a 32-bit top-down
    // bitmap of the client's size at `pixels`, with the pixels GDI drew
    // made opaque.
    void PaintLayeredBits(HDC hDC, DWORD* pixels, const RECT& rcClient);
    void AddDelayedCleanup(CControlUI* pControl);
    void AddPostPaint(CControlUI* pControl);
    void RemovePostPaint(CControlUI* pControl);

    // Lookup.
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindControl(LPCTSTR pstrName) const;
    CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const;
    CControlUI* FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex = 0);
    CDuiPtrArray* FindSubControlsByClass(CControlUI* pParent, LPCTSTR pstrClass);
    bool RenameControl(CControlUI* pControl, LPCTSTR pstrOldName);

    // Focus, hover, capture.
    CControlUI* GetFocus() const { return m_pFocus; }
    void SetFocus(CControlUI* pControl, bool bFocusWnd = true);
    void SetFocusNeeded(CControlUI* pControl);
    // Moves focus to the next (or previous) tab-stop control; false when none.
    bool SetNextTabControl(bool bForward = true);
    CControlUI* GetHover() const { return m_pEventHover; }
    // Expires when the manager is destroyed: a control that outlives its
    // window's manager must not reach back into it.
    std::weak_ptr<int> GetLifeToken() const { return m_life; }
    // The list row under the pointer: the innermost row holding the hovered
    // control, or null. Moves between a row's own controls keep it.
    CControlUI* HoverRow() const;
    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured() const { return m_bMouseCapture; }
    bool IsFocusIndicatorVisible() const { return m_bFocusIndicator; }
    // The tooltip shown for the hovered control's GetToolTip text (after
    // WM_MOUSEHOVER); empty text while none is shown.
    HWND GetTooltipWindow() const { return m_hwndTooltip; }
    LPCTSTR GetTooltipText() const { return m_sToolTipText.c_str(); }
    // The tooltip of a control that took the keyboard focus, shown below
    // its bottom-left corner as the pointer's rest would show it; and any
    // tooltip hidden.
    void ShowControlToolTip(CControlUI* pControl);
    void HideControlToolTip() { HideToolTip(); }
    // Shows the control's tooltip at `pt` (client pixels) as a hover
    // would, or hides the one shown (a control that times its own tooltip).
    void ShowToolTip(CControlUI* pControl, POINT pt);
    void HideToolTip();
    void SetFocusIndicatorVisible(bool b);
    // Whether text drawn with GDI+ is anti-aliased (else ClearType,
    // grid-fitted: the default).
    bool IsTextAntiAliased() const { return m_bTextAntiAliased; }
    void SetTextAntiAliased(bool b) { m_bTextAntiAliased = b; }

    // Timers: each (control, id) pair fires UIEVENT_TIMER at the control,
    // which reports a "timer" notification.
    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    void KillTimer(CControlUI* pControl);
    void RemoveAllTimers();
    // Fires a timer as if WM_TIMER arrived; false when unknown.
    bool FireTimer(CControlUI* pControl, UINT nTimerID);

    // Notifications.
    bool AddNotifier(INotifyUI* pNotifier);
    bool RemoveNotifier(INotifyUI* pNotifier);
    // Synchronous: delivered now to the sender's OnNotify, then the notifiers.
    // Posted (bAsync): queued and delivered on the next message turn; when the
    // sender dies first it is dropped and pfnFree (if any) frees lParam. A
    // delivered notification's lParam belongs to the receiver.
    void SendNotify(TNotifyUI& Msg, bool bAsync = false, PFNFREENOTIFYDATA pfnFree = nullptr);
    void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool bAsync = false, PFNFREENOTIFYDATA pfnFree = nullptr);
    // Delivers queued notifications (the window does this on its own).
    void DispatchPostedNotifications();
    int GetPostedNotificationCount() const { return static_cast<int>(m_asyncNotify.size()); }

    // Message filters.
    bool AddPreMessageFilter(IMessageFilterUI* pFilter);
    bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
    bool AddMessageFilter(IMessageFilterUI* pFilter);
    bool RemoveMessageFilter(IMessageFilterUI* pFilter);
    bool AddTranslateAccelerator(ITranslateAccelerator* p);
    bool RemoveTranslateAccelerator(ITranslateAccelerator* p);
    bool TranslateAccelerator(LPMSG pMsg);
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    // Handles one window message; true when it was consumed.
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

    // Option groups.
    bool AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
    CDuiPtrArray* GetOptionGroup(LPCTSTR pStrGroupName);
    void RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
    void RemoveAllOptionGroups();

    // Default attributes, fonts and colours.
    void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList);
    LPCTSTR GetDefaultAttributeList(LPCTSTR pStrControlName) const;
    bool RemoveDefaultAttributeList(LPCTSTR pStrControlName);
    void RemoveAllDefaultAttributeList();
    DWORD GetDefaultDisabledColor() const { return m_dwDefaultDisabledColor; }
    void SetDefaultDisabledColor(DWORD c) { m_dwDefaultDisabledColor = c; }
    DWORD GetDefaultFontColor() const { return m_dwDefaultFontColor; }
    void SetDefaultFontColor(DWORD c) { m_dwDefaultFontColor = c; }
    DWORD GetDefaultLinkFontColor() const { return m_dwDefaultLinkFontColor; }
    void SetDefaultLinkFontColor(DWORD c) { m_dwDefaultLinkFontColor = c; }
    DWORD GetDefaultLinkHoverFontColor() const { return m_dwDefaultLinkHoverFontColor; }
    void SetDefaultLinkHoverFontColor(DWORD c) { m_dwDefaultLinkHoverFontColor = c; }
    DWORD GetDefaultSelectedBkColor() const { return m_dwDefaultSelectedBkColor; }
    void SetDefaultSelectedBkColor(DWORD c) { m_dwDefaultSelectedBkColor = c; }
    TFontInfo* GetDefaultFontInfo();
    void SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    // Adds font number id (or the next free one when id < 0); returns its HFONT.
    HFONT AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    HFONT GetFont(int id);
    TFontInfo* GetFontInfo(int id);
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
    int GetFontIndex(HFONT hFont) const;
    void RemoveAllFonts();
    // Rewrites every font of family `from` to family `to` (null `to`: no-op).
    void ReplaceFontFamily(LPCTSTR from, LPCTSTR to);

    // Image cache: "name" is a file (relative to the resource path), or a
    // resource number with a type; loaders of other kinds plug into the
    // render engine. Missing images return null and are reported once.
    const TImageInfo* GetImage(LPCTSTR bitmap);
    const TImageInfo* GetImageEx(LPCTSTR bitmap, LPCTSTR type = nullptr, DWORD mask = 0);
    const TImageInfo* AddImage(LPCTSTR bitmap, LPCTSTR type = nullptr, DWORD mask = 0);
    const TImageInfo* AddImage(LPCTSTR bitmap, HBITMAP hBitmap, int iWidth, int iHeight, bool bAlpha);
    bool RemoveImage(LPCTSTR bitmap);
    void RemoveAllImages();
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // Pictures read from the resource modules are decoded once per thread
    // and shared by every manager of that thread (a window opened again
    // decodes nothing). The least recently used ones beyond a bound are let
    // go; changing the resource module, the resource path or a loader
    // forgets them all. Pictures read from files are read each time: a file
    // can change under its name.
    static void ForgetSharedImages();
    static int GetSharedImageCount();
    static size_t GetSharedImageBytes();

    // DPI (96 = 100%) and scale factor in percent; changing either relays out.
    UINT GetDPI() const { return m_uDpi; }
    // Stores the DPI; a change is reported as "dpi_changed" (wParam new,
    // lParam old) once a root is attached. The scale factor is set apart.
    void SetDPI(UINT dpi);
    UINT GetScaleFactor() const { return m_uScaleFactor; }
    void SetScaleFactor(UINT factor);
    // Rescales for a DPI change: fonts are remade, layout redone.
    void ReLayout(UINT oldDpi, UINT newDpi);
    void OnParentDpiChanged(UINT dpi);
    bool GetRepositionFlag() const { return m_bRepositionFlag; }
    void SetRepositionFlag(bool b) { m_bRepositionFlag = b; }
    int ScalePixel(int logical) const { return MulDiv(logical, static_cast<int>(m_uScaleFactor), 100); }
    RECT ScaleRect(const RECT& rc) const;

    // High contrast, from the provider unless forced (tests).
    bool IsHighContrast() const;
    void ForceHighContrast(int state) { m_iHighContrastForced = state; }

    void SetShowUpdateRect(bool b) { m_bShowUpdateRect = b; }
    // Private window message that delivers posted notifications and delayed cleanups.
    static UINT GetAsyncMessage() { return WM_APP + 0x3FFE; }

private:
    // Whether a layout was asked again (of the manager, or by a control
    // marked since the last look that still waits); clears the ask.
    bool LayoutAskedAgain();
    struct TimerInfo;
    struct PostedNotify;
    struct PaintManagerStatics;
    void SetHover(CControlUI* pNew, POINT pt, WPARAM keyState);
    // Tells the row that lost the pointer, then the one that got it.
    void SetHoverRow(CControlUI* row);
    bool OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    bool OnKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    bool OnPaintMessage();
    bool PaintLayered();
    // Windows with a transparent background are layered windows whose
    // pixels the manager pushes (UpdateLayeredWindow); such a window gets
    // no WM_PAINT to do it, so a change asks for a push on the posted
    // message instead, once for all changes until then.
    bool PushesLayered() const;
    void RequestLayeredPush();
    void PushLayered();
    bool OnTimerMessage(WPARAM wParam);
    bool OnMouseHover(POINT pt, WPARAM wParam);
    bool OnSetCursor(LRESULT& lRes);
    void ApplyScale(UINT dpi, UINT factor, LPCTSTR notifyType);
    void FireEvent(CControlUI* pControl, int type, POINT pt, WPARAM wParam, LPARAM lParam, WORD keyState = 0, TCHAR chKey = 0);
    void DeliverNotify(TNotifyUI& msg);
    void ScheduleAsyncDispatch();
    void DoDelayedCleanup();
    void RebuildFonts();
    TFontInfo* MakeFont(TFontInfo& info);
    static CControlUI* CALLBACK __FindControlFromName(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromPoint(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromTab(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromNameHash(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlsFromClass(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromClass(CControlUI* pThis, LPVOID pData);

    HWND m_hWndPaint = nullptr;
    HWND m_hwndTooltip = nullptr;
    std::wstring m_sToolTipText;
    CControlUI* m_pToolTipOwner = nullptr;
    // The control last pressed under the pointer: its tooltip stays away
    // until the pointer reaches another control (compared, never used).
    CControlUI* m_pToolTipPressed = nullptr;
    HDC m_hDcPaint = nullptr;
    CDuiString m_sName;
    CControlUI* m_pRoot = nullptr;
    CControlUI* m_pFocus = nullptr;
    CControlUI* m_pEventHover = nullptr;
    CControlUI* m_pHoverRow = nullptr;   // valid while m_hoverRowLife lives
    std::weak_ptr<int> m_hoverRowLife;
    CControlUI* m_pEventClick = nullptr;
    CControlUI* m_pEventKey = nullptr;
    POINT m_ptLastMousePos = {-1, -1};
    SIZE m_szInitWindowSize = {0, 0};
    SIZE m_szMinWindow = {0, 0};
    SIZE m_szMaxWindow = {0, 0};
    SIZE m_szRoundCorner = {0, 0};
    RECT m_rcSizeBox = {0, 0, 0, 0};
    RECT m_rcCaption = {0, 0, 0, 0};
    bool m_bUpdateNeeded = false;
    bool m_bFocusNeeded = false;
    bool m_bMouseTracking = false;
    bool m_bMouseCapture = false;
    bool m_bFocusIndicator = false;
    bool m_bTextAntiAliased = false;
    bool m_bLayered = false;
    bool m_bShowUpdateRect = false;
    bool m_bRepositionFlag = false;
    bool m_bAsyncPosted = false;
    bool m_bLayeredPushPending = false;
    bool m_bFirstLayout = false;
    // The last rectangles invalidated in layout pass m_uInvalidPass (0 after
    // a paint or a new size): while the pass lasts each waits whole for the
    // paint, and what lies within one asks nothing more of the window.
    UINT m_uInvalidPass = 0;
    RECT m_rcInvalid[4] = {};
    int m_nInvalid = 0;
    int m_iDispatchDepth = 0;
    int m_iHighContrastForced = -1;
    UINT m_uLayoutPass = 1;
    UINT m_uDpi = 96;
    UINT m_uScaleFactor = 100;

    std::map<std::wstring, CControlUI*> m_names;
    CHandlerList<INotifyUI> m_notifiers;
    CHandlerList<IMessageFilterUI> m_preFilters;
    CHandlerList<IMessageFilterUI> m_filters;
    CHandlerList<ITranslateAccelerator> m_accelerators;
    std::vector<CControlUI*> m_postPaint;
    // Controls waiting for their delete, in the order they were removed (a
    // slot is null once its control was reaped otherwise), and each waiting
    // one's slot, so reaping one is no search.
    std::vector<CControlUI*> m_delayedCleanup;
    std::unordered_map<CControlUI*, size_t> m_delayedSlot;
    size_t m_delayedNext = 0;
    std::vector<std::unique_ptr<TimerInfo>> m_timers;
    UINT m_nextTimerId = 0x1000;
    std::deque<std::unique_ptr<PostedNotify>> m_asyncNotify;
    std::map<std::wstring, CDuiPtrArray> m_optionGroups;
    std::map<std::wstring, std::wstring> m_defaultAttrs;
    std::map<int, TFontInfo> m_fonts;
    TFontInfo m_defaultFont;
    std::map<std::wstring, std::shared_ptr<const TImageInfo>> m_images;
    std::vector<std::wstring> m_missingImages;
    DWORD m_dwDefaultDisabledColor = 0xFFA7A6AA;
    DWORD m_dwDefaultFontColor = 0xFF000000;
    DWORD m_dwDefaultLinkFontColor = 0xFF0000FF;
    DWORD m_dwDefaultLinkHoverFontColor = 0xFFD3215F;
    DWORD m_dwDefaultSelectedBkColor = 0xFFBAE4FF;
    std::shared_ptr<int> m_life;
};

} // namespace DuiLib
