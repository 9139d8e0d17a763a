#include "mainframe/firstrun/CLoginMethodMenuHelper.h"

#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"

namespace {
constexpr int kFirstId = 8131;
constexpr int kEndId = 8136;
}  // namespace

CLoginMethodMenuHelper& GetLoginMethodMenuHelper() {
    static CLoginMethodMenuHelper helper;
    return helper;
}

CLoginMethodMenuHelper::CLoginMethodMenuHelper() : menu_(new CSafeDrawMenu()) {}
CLoginMethodMenuHelper::~CLoginMethodMenuHelper() = default;

void CLoginMethodMenuHelper::Init(HWND parent, CPTUIEventHandlerBase* owner) {
    const MenuSkinImage background(L"Menu_bk_default.png", 1, 14, 14, 14, 14);
    const MenuSkinImage separator(L"Menu_seperatorbk_default.png", 1, 0, 0, 0, 0);
    const MenuSkinImage selected(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4);
    menu_->Init(parent, this, background, MenuSkinImage(), selected, separator, MenuSkinImage(), 9, 16, 9, 16, true);
    menu_->SetStoredColorPair(0, 0xFFFFFF);
    menu_->SetLeftMargin(16);
    menu_->SetIconGap(10);
    menu_->SetRightMargin(8);
    menu_->SetMaxWidth(211);
    for (const wchar_t* icon : {L"wechat.svg", L"qq.svg", L"alipay.svg", L"SSO.svg", L"google.svg", L"facebook.svg",
                                L"MORE_LOGIN_METHOD.SVG"}) {
        menu_->AddImage(icon, 1);
    }
    owner_ = owner;
    parent_ = parent;
}

bool CLoginMethodMenuHelper::ShowMenu(const std::vector<SignInMethodEntry>* methods, POINT point, DuiLib::IScalable* scaling) {
    if (!IsWindow(parent_) || menu_->IsVisible() || !methods || methods->empty()) return false;
    menu_->RemoveAllItems();
    items_.clear();
    int id = kFirstId;
    for (const SignInMethodEntry& entry : *methods) {
        if (entry.type == -1) continue;
        if (++id == kEndId) break;
        menu_->AddItem(id, entry.text.c_str(), entry.icon.c_str(), 0, -1, false, 32, entry.type, L"", L"");
        items_.emplace_back(id, entry.type);
    }
    menu_->Show(parent_, point, false, true, 0, false, false, scaling);
    return true;
}

void CLoginMethodMenuHelper::OnMenuCommand(int id) {
    if (!owner_) return;
    int type = 0;
    for (const auto& item : items_) {
        if (item.first == id) type = item.second;
    }
    owner_->OnViewEvent(3, id, type, nullptr);
}
