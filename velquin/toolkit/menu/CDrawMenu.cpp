// The owner-drawn menu: life cycle, items, pictures and settings.
#include "menu/CDrawMenu.h"

#include <gdiplus.h>

#include "Ulvent.h"

#include "entry/ModuleResources.h"
#include "images/PictureCache.h"

std::set<CDrawMenu*>& GetDrawMenuRegistry() {
    static std::set<CDrawMenu*> registry;
    return registry;
}

namespace {

CQPPicture* LoadSkinPicture(const MenuSkinImage& image) {
    if (image.name.IsEmpty()) return nullptr;
    return GetResourcePicture(GetResourceModule(), image.frameCount, image.left, image.top, image.right,
                              image.bottom, image.name.c_str());
}

std::wstring ImageKey(const wchar_t* name) {
    Cmm::CStringT<wchar_t> key(name ? name : L"");
    key.MakeLower();
    return key.str();
}

}  // namespace

CDrawMenu::CDrawMenu()
    : ownerWatch_(std::make_unique<CDrawMenuParent>(this)), callerWatch_(std::make_unique<CDrawMenuParent>(this)) {
    GetDrawMenuRegistry().insert(this);
}

CDrawMenu::~CDrawMenu() {
    // An owner that deletes the menu without Destroy must neither be called
    // back nor leave a watched window pointing at this object.
    sink = nullptr;
    mouseSink = nullptr;
    ReleaseWatches();
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    if (accProxy_) QAccDestroyProxyObject(accProxy_);
    accProxy_ = nullptr;
    GetDrawMenuRegistry().erase(this);
    for (CDrawMenuItem* item : items_) delete item;
    items_.clear();
    if (layeredDc_) {
        ::SelectObject(layeredDc_, layeredOld_);
        ::DeleteDC(layeredDc_);
    }
}

void CDrawMenu::Init(HWND owner, IDrawMenuSink* newSink, const MenuSkinImage& background,
                     const MenuSkinImage& itemBackground, const MenuSkinImage& itemHoverBackground,
                     const MenuSkinImage& separator, const MenuSkinImage& further, int paddingLeft, int paddingTop,
                     int paddingRight, int paddingBottom, bool layered) {
    if (!::IsWindow(owner)) return;
    sink = newSink;
    padding_ = {paddingLeft, paddingTop, paddingRight, paddingBottom};
    layered_ = layered;
    background_ = LoadSkinPicture(background);
    itemBackground_ = LoadSkinPicture(itemBackground);
    itemHoverBackground_ = LoadSkinPicture(itemHoverBackground);
    separator_ = LoadSkinPicture(separator);
    if (!further.name.IsEmpty()) AddImage(further.name.c_str(), further.frameCount);
    if (!windowWhenShown_) CreateMenuWindow(owner);
}

void CDrawMenu::CreateMenuWindow(HWND owner) {
    if (!::IsWindow(owner)) return;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if (::GetWindow(m_hWnd, GW_OWNER) == ::GetAncestor(owner, GA_ROOT)) return;
        ::DestroyWindow(m_hWnd);
    }
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (layered_ ? WS_EX_LAYERED : 0);
    RECT empty = {0, 0, 0, 0};
    Create(owner, &empty, nullptr, WS_POPUP, exStyle);
    if (m_hWnd && layered_) UpdateLayered();
}

void CDrawMenu::DropPictures() {
    background_ = itemBackground_ = itemHoverBackground_ = separator_ = nullptr;
    images_.clear();
}

void CDrawMenu::Destroy() {
    DropPictures();
    RemoveAllItems();
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

CDrawMenuItem* CDrawMenu::AddItem(int id, const wchar_t* text, const wchar_t* iconName, int iconFrame,
                                  int iconHoverFrame, bool separator, int height, int userValue,
                                  const wchar_t* userText, const wchar_t* secondText) {
    auto* item = new CDrawMenuItem();
    item->id = id;
    item->text = text ? text : L"";
    item->iconName = iconName ? iconName : L"";
    item->iconFrame = iconFrame;
    item->iconHoverFrame = iconHoverFrame == -1 ? iconFrame : iconHoverFrame;
    item->hasIcon = item->showIcon = iconFrame != -1;
    item->separator = separator;
    item->height = height;
    item->userValue = userValue;
    item->userText = userText ? userText : L"";
    item->secondText = secondText ? secondText : L"";
    item->drawable = true;
    items_.push_back(item);
    return item;
}

void CDrawMenu::RemoveItem(int id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if ((*it)->id != id) continue;
        CDrawMenuItem* item = *it;
        items_.erase(it);
        if (openSubMenu_ && openSubMenu_ == item->subMenu && !openSubMenu_->IsVisible()) openSubMenu_ = nullptr;
        delete item;
        return;
    }
}

void CDrawMenu::RemoveAllItems() {
    // Closing a sub-menu may run its owner's code: work on a copy.
    std::vector<CDrawMenuItem*> items;
    items.swap(items_);
    for (CDrawMenuItem* item : items)
        if (item->subMenu) item->subMenu->Close();
    for (CDrawMenuItem* item : items) delete item;
    openSubMenu_ = nullptr;
}

void CDrawMenu::AddImage(const wchar_t* name, int frameCount) {
    if (!name || !*name) return;
    images_[ImageKey(name)] = GetResourcePicture(GetResourceModule(), frameCount, 0, 0, 0, 0, name);
}

CQPPicture* CDrawMenu::FindImage(const Cmm::CStringT<wchar_t>& name) {
    if (name.IsEmpty()) return nullptr;
    auto it = images_.find(ImageKey(name.c_str()));
    return it == images_.end() ? nullptr : it->second;
}

CDrawMenuItem* CDrawMenu::FindItem(int id) {
    for (CDrawMenuItem* item : items_)
        if (item->id == id) return item;
    return nullptr;
}

int CDrawMenu::GetLastItemId() {
    return items_.empty() ? 0 : items_.back()->id;
}

void CDrawMenu::SetItemIcon(int id, const wchar_t* name, int frame, int hoverFrame) {
    if (CDrawMenuItem* item = FindItem(id)) {
        item->iconName = name ? name : L"";
        item->iconFrame = frame;
        item->iconHoverFrame = hoverFrame == -1 ? frame : hoverFrame;
        item->hasIcon = frame != -1;
    }
}

void CDrawMenu::ShowItemIcon(int id, bool show) {
    if (CDrawMenuItem* item = FindItem(id)) item->showIcon = show;
}

void CDrawMenu::SetItemRightIcon(int id, const wchar_t* name, int frame) {
    if (CDrawMenuItem* item = FindItem(id)) {
        item->rightIconName = name ? name : L"";
        item->rightIconFrame = frame;
        item->hasRightIcon = frame != -1;
    }
}

void CDrawMenu::SetItemRightHoverIcon(int id, const wchar_t* name, int frame) {
    if (CDrawMenuItem* item = FindItem(id)) {
        item->rightHoverIconName = name ? name : L"";
        item->rightHoverIconFrame = frame;
    }
}

void CDrawMenu::SetItemHoverIcon(int id, const wchar_t* name) {
    if (CDrawMenuItem* item = FindItem(id)) item->hoverIconName = name ? name : L"";
}

void CDrawMenu::SetFirstSparePicture(const MenuSkinImage& image) {
    spare1_ = LoadSkinPicture(image);
}

void CDrawMenu::SetSecondSparePicture(const MenuSkinImage& image) {
    spare2_ = LoadSkinPicture(image);
}

void CDrawMenu::SetItemUserValue(int id, int value) {
    if (CDrawMenuItem* item = FindItem(id)) item->userValue = value;
}

int CDrawMenu::GetItemUserValue(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item ? item->userValue : 0;
}

void CDrawMenu::SetItemUserText(int id, const wchar_t* text) {
    if (CDrawMenuItem* item = FindItem(id)) item->userText = text ? text : L"";
}

Cmm::CStringT<wchar_t> CDrawMenu::GetItemUserText(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item ? item->userText : Cmm::CStringT<wchar_t>();
}

void CDrawMenu::SetItemBold(int id, bool bold) {
    if (CDrawMenuItem* item = FindItem(id)) item->bold = bold;
}

void CDrawMenu::SetItemChecked(int id, bool checked) {
    if (CDrawMenuItem* item = FindItem(id)) item->checked = checked;
}

bool CDrawMenu::IsItemChecked(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item && item->checked;
}

void CDrawMenu::EnableItem(int id, bool enabled) {
    if (CDrawMenuItem* item = FindItem(id)) item->disabled = !enabled;
}

bool CDrawMenu::IsItemEnabled(int id) {
    CDrawMenuItem* item = FindItem(id);
    return !item || !item->disabled;
}

void CDrawMenu::SetItemHeader(int id, bool header) {
    if (CDrawMenuItem* item = FindItem(id)) item->header = header;
}

bool CDrawMenu::IsItemHeader(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item && item->header;
}

void CDrawMenu::SetItemSubMenu(int id, IDrawMenu* subMenu, int placement) {
    if (CDrawMenuItem* item = FindItem(id)) item->subMenu = subMenu;
    subMenuPlacement_ = placement;
}

void CDrawMenu::SetTextColors(COLORREF normal, COLORREF hovered) {
    textColour_ = normal;
    textHoverColour_ = hovered;
}

void CDrawMenu::SetSecondTextColors(COLORREF normal, COLORREF hovered, COLORREF disabled) {
    secondTextColour_ = normal;
    secondTextHoverColour_ = hovered;
    secondTextDisabledColour_ = disabled;
}

void CDrawMenu::SetItemTextColors(int id, COLORREF normal, COLORREF hovered, COLORREF disabled) {
    if (CDrawMenuItem* item = FindItem(id)) {
        item->textColour = normal;
        item->textHoverColour = hovered;
        item->textDisabledColour = disabled;
        item->customColours = true;
    }
}

void CDrawMenu::SetItemSecondTextColors(int id, COLORREF normal, COLORREF hovered, COLORREF disabled) {
    if (CDrawMenuItem* item = FindItem(id)) {
        item->secondTextColour = normal;
        item->secondTextHoverColour = hovered;
        item->secondTextDisabledColour = disabled;
        item->customColours = true;
    }
}

void CDrawMenu::SetAlpha(int alpha) {
    alpha_ = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    if (layered_ && m_hWnd) UpdateLayered();
}

void CDrawMenu::SetStoredColorPair(COLORREF colour, int value) {
    storedColour_ = colour;
    storedD_ = value;
}

void CDrawMenu::SetItemReportDisabledHover(int id, bool report) {
    if (CDrawMenuItem* item = FindItem(id)) item->reportDisabledHover = report;
}

bool CDrawMenu::GetItemReportDisabledHover(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item && item->reportDisabledHover;
}

int CDrawMenu::GetItemUserFlag(int id) {
    CDrawMenuItem* item = FindItem(id);
    return item ? item->userFlag : 0;
}

void CDrawMenu::SetItemUserFlag(int id, int value) {
    if (CDrawMenuItem* item = FindItem(id)) item->userFlag = value;
}

int CDrawMenu::GetItemsHeight() {
    int sum = 0;
    for (CDrawMenuItem* item : items_) sum += item->height;
    return sum;
}

void CDrawMenu::GetMenuRect(RECT* out) {
    if (!out) return;
    *out = {0, 0, padding_.left + contentWidth_ + padding_.right, padding_.top + GetItemsHeight() + padding_.bottom};
}

std::vector<RECT> CDrawMenu::ItemRects() {
    std::vector<RECT> rects;
    rects.reserve(items_.size());
    int y = padding_.top;
    for (CDrawMenuItem* item : items_) {
        rects.push_back({padding_.left, y, padding_.left + contentWidth_, y + item->height});
        y += item->height;
    }
    return rects;
}

void CDrawMenu::GetItemRect(RECT* out, int id) {
    if (!out) return;
    *out = {0, 0, 0, 0};
    std::vector<RECT> rects = ItemRects();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->id == id) {
            *out = rects[i];
            return;
        }
    }
}

bool CDrawMenu::IsVisible() {
    return m_hWnd && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
}

bool CDrawMenu::IsPointInMenu(POINT point) {
    if (!IsVisible()) return false;
    DuiLib::CHighDpi::ToPixel(point, this);
    HWND under = ::WindowFromPoint(point);
    return under == m_hWnd;
}

void CDrawMenu::ReleaseWatches() {
    ownerWatch_->Release();
    callerWatch_->Release();
}

// The accessibility library's view of the menu.

IQAccViewMenuItemStub* CDrawMenu::GetItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[index];
}

int CDrawMenu::GetHoveredIndex() {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->hovered) return static_cast<int>(i);
    return -1;
}

RECT CDrawMenu::GetWindowRect() {
    RECT r = {0, 0, 0, 0};
    if (m_hWnd && ::IsWindow(m_hWnd)) ::GetWindowRect(m_hWnd, &r);
    return r;
}

RECT CDrawMenu::GetItemScreenRect(int index) {
    RECT r = {0, 0, 0, 0};
    if (index < 0 || index >= static_cast<int>(items_.size()) || !m_hWnd) return r;
    r = ItemRects()[index];
    DuiLib::CHighDpi::ToPixel(r, this);
    POINT origin = {0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    ::OffsetRect(&r, origin.x, origin.y);
    return r;
}
