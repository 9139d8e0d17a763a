#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UIlib.h"
#include "atl/Atl.h"
#include "menu/CDrawMenuItem.h"
#include "menu/CDrawMenuParent.h"
#include "menu/IDrawMenu.h"
#include "menu/IQAccViewMenuStub.h"
#include "utils/UIWindowUtils.h"

class CQPPicture;
namespace Gdiplus {
class Font;
class Graphics;
}  // namespace Gdiplus

// Private messages of the menu window.
constexpr UINT WM_DRAWMENU_STARTMODAL = 0xB6B2;  // start a modal menu (CSafeDrawMenu)
constexpr UINT WM_DRAWMENU_CLOSECHAIN = 0xB6B3;  // close the chain from its topmost parent
constexpr UINT WM_DRAWMENU_MOUSEENTER = 0xB6B6;  // the pointer entered the menu
// WM_CLOSE's wParam when the menu posts it itself, lParam the showing.
constexpr WPARAM kDrawMenuCloseTag = 0x4D43;

// The module's live owner-drawn menus, from construction to destruction.
std::set<CDrawMenu*>& GetDrawMenuRegistry();

// Where a menu of `size` shown at `point` goes inside the screen `area`
// (logical pixels): below and right of the point unless it opens upwards or
// to the left, moved back inside the area; a sub-menu (`parentWidth` >= 0,
// its parent's width) that does not fit on the right flips to the parent's
// left side, overlapping it by 36.
POINT PlaceDrawMenu(POINT point, SIZE size, const RECT& area, bool popLeft, bool popUp, int parentWidth);

// The owner-drawn menu: a borderless, never-activated pop-up that paints its
// items from skin pictures and colours its owner sets, places itself next to
// a screen point, follows the mouse and the keys, opens sub-menus and tells
// its sink which item was chosen before it closes. Layered menus are painted
// off-screen and pushed with per-pixel alpha. UI thread only.
//
// Owners: construct once, Init, AddImage, then before each showing
// RemoveAllItems, AddItem and the setters, Show; call Destroy before
// deleting. A menu deleted without Destroy still lets go of its sinks, its
// watched windows, its window and its items.
class CDrawMenu : public DuiLib::CWindowImplHdpi<CDrawMenu, ATL::CWindowImpl<CDrawMenu, ATL::CWindow, ATL::CNullTraits>>,
                  public IDrawMenu,
                  public IQAccViewMenuStub {
public:
    DECLARE_WND_CLASS_EX(L"QPFloatControlPanelMgrWnd", 0, 0)

    CDrawMenu();
    virtual ~CDrawMenu();
    CDrawMenu(const CDrawMenu&) = delete;
    CDrawMenu& operator=(const CDrawMenu&) = delete;

    // IDrawMenu
    void Init(HWND owner, IDrawMenuSink* sink, const MenuSkinImage& background, const MenuSkinImage& itemBackground,
              const MenuSkinImage& itemHoverBackground, const MenuSkinImage& separator, const MenuSkinImage& further,
              int paddingLeft, int paddingTop, int paddingRight, int paddingBottom, bool layered) override;
    void CreateMenuWindow(HWND owner) override;
    // With `later`, Init leaves the menu's window to CreateMenuWindow before
    // its first showing: an owner that may never open its menu (a popup made
    // again for each window it serves) makes none for it.
    void MakeWindowWhenShown(bool later) { windowWhenShown_ = later; }
    void Destroy() override;
    CDrawMenuItem* AddItem(int id, const wchar_t* text, const wchar_t* iconName, int iconFrame, int iconHoverFrame,
                           bool separator, int height, int userValue, const wchar_t* userText,
                           const wchar_t* secondText) override;
    void RemoveItem(int id) override;
    void RemoveAllItems() override;
    void AddImage(const wchar_t* name, int frameCount) override;
    void SetItemIcon(int id, const wchar_t* name, int frame, int hoverFrame) override;
    void ShowItemIcon(int id, bool show) override;
    void SetItemRightIcon(int id, const wchar_t* name, int frame) override;
    void SetItemRightHoverIcon(int id, const wchar_t* name, int frame) override;
    void SetFirstSparePicture(const MenuSkinImage& image) override;
    void SetSecondSparePicture(const MenuSkinImage& image) override;
    void SetFixedWidth(int width) override { fixedWidth_ = width; }
    void SetMaxWidth(int width) override { maxWidth_ = width; }
    void SetItemUserValue(int id, int value) override;
    int GetItemUserValue(int id) override;
    void SetItemUserText(int id, const wchar_t* text) override;
    Cmm::CStringT<wchar_t> GetItemUserText(int id) override;
    void SetItemBold(int id, bool bold) override;
    void SetItemChecked(int id, bool checked) override;
    bool IsItemChecked(int id) override;
    void EnableItem(int id, bool enabled) override;
    bool IsItemEnabled(int id) override;
    void SetItemHeader(int id, bool header) override;
    bool IsItemHeader(int id) override;
    void SetCenterHeaders(bool centre) override { centreHeaders_ = centre; }
    bool GetCenterHeaders() override { return centreHeaders_; }
    void SetItemSubMenu(int id, IDrawMenu* subMenu, int placement) override;
    void SetTextColors(COLORREF normal, COLORREF hovered) override;
    void SetDisabledTextColor(COLORREF colour) override { textDisabledColour_ = colour; }
    void SetSecondTextColors(COLORREF normal, COLORREF hovered, COLORREF disabled) override;
    void SetHeaderTextColor(COLORREF colour) override { headerTextColour_ = colour; }
    void SetHeaderFontSize(int size) override { headerFontSize_ = size; }
    void SetHeaderIndent(int pixels) override { headerIndent_ = pixels; }
    void SetItemTextColors(int id, COLORREF normal, COLORREF hovered, COLORREF disabled) override;
    void SetAlpha(int alpha) override;
    void SetLeftMargin(int pixels) override { leftMargin_ = pixels; }
    void SetIconGap(int pixels) override { iconGap_ = pixels; }
    void SetRightMargin(int pixels) override { rightMargin_ = pixels; }
    void SetRightIconGap(int pixels) override { rightIconGap_ = pixels; }
    void SetStoredValueA(int value) override { storedA_ = value; }
    void SetStoredValueB(int value) override { storedB_ = value; }
    void SetStoredColorPair(COLORREF colour, int value) override;
    void Show(HWND owner, POINT point, bool popLeft, bool modal, int autoCloseMs, bool popUp, bool isSubMenu,
              DuiLib::IScalable* scalable) override;
    void Close() override;
    CDrawMenuItem* FindItem(int id) override;
    int GetLastItemId() override;
    bool HandleOutsideClick(UINT message, POINT point) override;
    void SetParentMenu(IDrawMenu* parent) override { parentMenu_ = parent; }
    IDrawMenu* GetParentMenu() override { return parentMenu_; }
    bool IsVisible() override;
    bool IsPointInMenu(POINT point) override;
    void SetUserValue(int value) override { userValue_ = value; }
    int GetUserValue() override { return userValue_; }
    void SetName(const wchar_t* name) override { name_ = name ? name : L""; }
    Cmm::CStringT<wchar_t> GetName() override { return name_; }
    void GetMenuRect(RECT* out) override;
    int GetItemUserFlag(int id) override;
    void SetItemUserFlag(int id, int value) override;
    DuiLib::IScalable* GetScalable() override { return this; }

    // The menu's own operations (subclasses override the item painter).
    // The icon drawn while the item is hovered or checked.
    virtual void SetItemHoverIcon(int id, const wchar_t* name);
    virtual void SetItemReportDisabledHover(int id, bool report);
    virtual bool GetItemReportDisabledHover(int id);
    virtual void SetItemSecondTextColors(int id, COLORREF normal, COLORREF hovered, COLORREF disabled);
    // Moves the selection (Up, Down), opens (Right) or closes (Left).
    virtual void OnArrowKey(UINT key);
    virtual int GetItemsHeight();
    // Called after the sink has been told of a chosen item.
    virtual void OnItemCommand(int id) { (void)id; }
    // Rectangle of item `id` in logical window coordinates (empty for none).
    virtual void GetItemRect(RECT* out, int id);
    virtual void DrawItem(CDrawMenuItem* item, HDC dc);
    virtual void DrawAll(HDC dc);
    virtual void OnPaintHook(HDC dc, int value) {
        (void)dc;
        (void)value;
    }
    virtual void DrawBackground(HDC dc);

    // IQAccViewMenuStub
    int GetItemCount() override { return static_cast<int>(items_.size()); }
    IQAccViewMenuItemStub* GetItem(int index) override;
    HWND GetWindow() override { return m_hWnd; }
    int GetHoveredIndex() override;
    RECT GetWindowRect() override;
    RECT GetItemScreenRect(int index) override;

    // Chooses an item as a click or Enter does; false when it is refused (no
    // such item, a sub-menu, separator, disabled item or header).
    bool ActivateItem(int id);
    // Width the item needs (0 without a window).
    int MeasureItem(CDrawMenuItem* item);
    // The item rectangles in list order (logical window coordinates).
    std::vector<RECT> ItemRects();
    const std::vector<CDrawMenuItem*>& Items() const { return items_; }
    int GetContentWidth() const { return contentWidth_; }
    IDrawMenu* GetOpenSubMenu() const { return openSubMenu_; }
    bool IsLayered() const { return layered_; }

    // Owner-assigned, not owned; may be null.
    IDrawMenuSink* sink = nullptr;
    IDrawEntireMenuMouseSink* mouseSink = nullptr;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

protected:
    // Repaints the whole menu (layered: pushes a new bitmap; else invalidates).
    void Repaint();
    // Paints into a 32-bit bitmap and pushes it with UpdateLayeredWindow.
    void UpdateLayered();
    // Paints the items at `indexes` again over the last bitmap and pushes it
    // (a hover change); the whole bitmap when there is none of that size.
    void UpdateLayeredItems(const std::vector<size_t>& indexes);
    // Pushes the kept bitmap to the window.
    void PushLayered();
    // Opens `item`'s sub-menu next to it (placement 0 modal, 1 below).
    void OpenSubMenu(CDrawMenuItem* item, const RECT& itemRect, bool fromKeyboard);
    void RunModalLoop();
    // The showing `generation` of the menu (still alive) is on in `window`.
    bool IsShowing(const std::weak_ptr<int>& alive, HWND window, unsigned generation) const;
    // Posts a close of the current showing (a later showing ignores it).
    void PostClose();
    // The showing ended (window hidden or destroyed): the sink is told.
    void EndShowing();
    // This menu's window or that of one of its open sub-menus.
    bool IsChainWindow(HWND window);
    void MeasureContent();
    int MeasureItems();
    int MeasureItemWith(Gdiplus::Graphics& graphics, CDrawMenuItem* item);
    int MeasureText(Gdiplus::Graphics& graphics, const Cmm::CStringT<wchar_t>& text, bool bold);
    Gdiplus::Font* UIFont(int pixels, bool bold);
    // The face item texts are measured and drawn in (the UI face).
    virtual Cmm::CStringT<wchar_t> ItemFontFace();
    RECT RectOf(const CDrawMenuItem* item);
    void InvalidateItem(const RECT& itemRect);
    bool HasItem(const CDrawMenuItem* item) const;
    void MoveSelection(bool down);
    void ReleaseWatches();
    void DropPictures();
    CQPPicture* FindImage(const Cmm::CStringT<wchar_t>& name);
    // The drawing surface of the paint in progress on `dc`, or a new one
    // kept in `own` (for a single item drawn outside a paint).
    Gdiplus::Graphics& PaintGraphics(HDC dc, std::unique_ptr<Gdiplus::Graphics>& own);
    COLORREF PickTextColour(CDrawMenuItem* item, bool second);
    void DrawItemText(CDrawMenuItem* item, HDC dc, RECT textRect);

    // Message handlers.
    LRESULT OnMouseMove(LPARAM lParam);
    LRESULT OnMouseLeave();
    LRESULT OnButtonUp(LPARAM lParam);
    LRESULT OnKeyDown(WPARAM key);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void OnWindowDestroyed();
    void UpdateHover(POINT logical);

    std::vector<CDrawMenuItem*> items_;
    int contentWidth_ = 0;
    int fixedWidth_ = 0;
    int maxWidth_ = 0;
    int userValue_ = 0;
    Cmm::CStringT<wchar_t> name_;
    RECT padding_ = {0, 0, 0, 0};
    bool layered_ = false;
    bool windowWhenShown_ = false;
    bool centreHeaders_ = true;
    CQPPicture* background_ = nullptr;
    CQPPicture* itemBackground_ = nullptr;
    CQPPicture* itemHoverBackground_ = nullptr;
    CQPPicture* separator_ = nullptr;
    std::map<std::wstring, CQPPicture*> images_;
    CQPPicture* spare1_ = nullptr;
    CQPPicture* spare2_ = nullptr;
    COLORREF textColour_ = 0x333333;
    COLORREF textHoverColour_ = 0x333333;
    COLORREF textDisabledColour_ = 0x808080;
    COLORREF secondTextColour_ = 0xBFBFBF;
    COLORREF secondTextHoverColour_ = 0xBFBFBF;
    COLORREF secondTextDisabledColour_ = 0x808080;
    COLORREF headerTextColour_ = 0x333333;
    int headerFontSize_ = 12;
    int headerIndent_ = 10;
    int alpha_ = 255;
    int leftMargin_ = 0;
    int iconGap_ = 0;
    int rightMargin_ = 0;
    int rightIconGap_ = 0;
    bool tracking_ = false;
    bool buttonDown_ = false;
    int autoCloseMs_ = 0;
    IDrawMenu* openSubMenu_ = nullptr;
    IDrawMenu* parentMenu_ = nullptr;
    IUnknown* accProxy_ = nullptr;
    int subMenuPlacement_ = 0;
    bool selectFirst_ = false;
    int storedA_ = 12;
    int storedB_ = 0;
    COLORREF storedColour_ = 0xCCCCCC;
    int storedD_ = 0;
    std::unique_ptr<CDrawMenuParent> ownerWatch_;
    std::unique_ptr<CDrawMenuParent> callerWatch_;
    // Expires with the menu: code that called out (sinks, nested loops)
    // checks it before touching the menu again.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // Counts the showings, so a choice knows whether its sink showed the
    // menu again.
    unsigned showGeneration_ = 0;
    // The current window has been shown (its destruction is then reported).
    bool windowShown_ = false;
    std::map<int, std::unique_ptr<Gdiplus::Font>> fonts_;
    // Measured text widths (logical, at 12 pixels) by text and weight.
    std::map<std::pair<std::wstring, bool>, int> textWidths_;
    // The drawing surface of a paint in progress (DrawAll), shared by the
    // items drawn on the same device context.
    Gdiplus::Graphics* paintGraphics_ = nullptr;
    HDC paintDc_ = nullptr;
    // The layered menu's bitmap, kept between paints.
    std::unique_ptr<DibSection32> layeredSurface_;
    HDC layeredDc_ = nullptr;
    HGDIOBJ layeredOld_ = nullptr;
};
