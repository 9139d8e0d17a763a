#include "contacts/CCustomGroupOptionMenuHelper.h"

#include "contacts/ContactsCommands.h"
#include "contacts/ContactsMenuSkin.h"
#include "menu/CSafeDrawMenu.h"
#include "registry/PTUIAccessors.h"

namespace {
constexpr int kSeparator = 5000;
}  // namespace

bool CCustomGroupOptionMenuHelper::ShowOptions(POINT point, const Text& groupId, DuiLib::CControlUI* anchor) {
    if (!::IsWindow(owner_) || menu_->IsVisible() || !GetHostMessenger()) return false;
    menu_->RemoveAllItems();
    context_ = groupId;
    AddDrawMenuTextItem(menu_.get(), kContactsCmdCustomGroupMembers, 33212);
    AddDrawMenuTextItem(menu_.get(), kContactsCmdCustomGroupRename, 33213);
    menu_->AddItem(kSeparator, L"", nullptr, -1, -1, true, 9, 0, nullptr, nullptr);
    AddDrawMenuTextItem(menu_.get(), kContactsCmdCustomGroupDelete, 33214);
    TrackContactsMenu(menu_.get(), owner_, this, point, anchor);
    return true;
}
