#include "menus/CMeetingFilterHostMenuHelper.h"

#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "menu/CDrawMenuItem.h"
#include "menus/CCheckMarkSafeDrawMenu.h"
#include "menus/ContextMenuSkin.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kFilterAllHostsText = 20141;
constexpr int kFilterMyMeetingsText = 20140;

Cmm::CStringT<wchar_t> TrimmedHostText(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy = text;
    copy.Trim();
    return copy;
}

}  // namespace

Cmm::CStringT<wchar_t> ScheduleForUserMenuText(const tagHVScheduleForUser& user) {
    Cmm::CStringT<wchar_t> name = TrimmedHostText(user.firstName);
    const Cmm::CStringT<wchar_t> last = TrimmedHostText(user.lastName);
    if (!last.IsEmpty()) name += (Cmm::CStringT<wchar_t>(L" ") + last);
    name = TrimmedHostText(name);
    return name.IsEmpty() ? TrimmedHostText(user.email) : name;
}

CMeetingFilterHostMenuHelper* GetMeetingFilterHostMenuHelper() {
    static CMeetingFilterHostMenuHelper helper;
    return &helper;
}

CMeetingFilterHostMenuHelper::CMeetingFilterHostMenuHelper() : menu_(new CCheckMarkSafeDrawMenu()) {}

CMeetingFilterHostMenuHelper::~CMeetingFilterHostMenuHelper() {
    menu_->sink = nullptr;
    menu_->Destroy();
}

void CMeetingFilterHostMenuHelper::Init(HWND owner) {
    InitContextMenuSkin(menu_.get(), owner, this);
    menu_->SetLeftMargin(12);
    // Room for the check mark.
    menu_->SetRightMargin(84);
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVUserProfile* account = app ? app->GetCurrentUserProfile() : nullptr;
    if (!account) return;
    const Cmm::CStringT<wchar_t> myId = account->GetUserId();
    const int count = app->GetScheduleForCount();
    if (count <= 0) return;
    AddHostItem(kAllHosts, LoadResString(kFilterAllHostsText), Cmm::CStringT<wchar_t>());
    AddHostItem(kMyMeetings, LoadResString(kFilterMyMeetingsText), myId);
    for (int i = 0; i < count; ++i) {
        tagHVScheduleForUser user;
        // A record the host cannot give is still listed under its id, with
        // no host id and no text.
        if (!app->GetScheduleForUser(i, user)) {
            AddHostItem(kFirstScheduleFor + i, Cmm::CStringT<wchar_t>(), Cmm::CStringT<wchar_t>());
            continue;
        }
        AddHostItem(kFirstScheduleFor + i, ScheduleForUserMenuText(user), user.hostId);
    }
}

void CMeetingFilterHostMenuHelper::AddHostItem(int id, const Cmm::CStringT<wchar_t>& text,
                                               const Cmm::CStringT<wchar_t>& hostId) {
    if (CDrawMenuItem* item = menu_->AddItem(id, text.c_str(), nullptr, 0, 0, false, 32, 0, L"", L""))
        item->hostId = hostId;
}

void CMeetingFilterHostMenuHelper::Show(HWND owner, POINT point, DuiLib::IScalable* scale) {
    if (menu_->IsVisible() || !::IsWindow(owner) || menu_->Items().empty()) return;
    for (CDrawMenuItem* item : menu_->Items()) item->checked = item->hostId == currentFilterHostId;
    ShowContextMenuDeferred(menu_.get(), owner, this, ContextMenuClientToScreen(owner, point, scale), scale);
}

void CMeetingFilterHostMenuHelper::OnMenuCommand(int id) {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVMeetingService* meetings = app ? GetMeetingService() : nullptr;
    IHVUserProfile* account = app ? app->GetCurrentUserProfile() : nullptr;
    if (!meetings || !account) return;
    // Every listed row applies its host, however many users there are.
    if (id < kAllHosts) return;
    Cmm::CStringT<wchar_t> hostId, text;
    if (id == kAllHosts) {
        text = LoadResString(kFilterAllHostsText);
    } else if (id == kMyMeetings) {
        hostId = account->GetUserId();
        text = LoadResString(kFilterMyMeetingsText);
    } else {
        CDrawMenuItem* row = menu_->FindItem(id);
        if (!row) return;
        hostId = row->hostId;
        text = row->text;
    }
    meetings->SetHostFilter(hostId);
    currentFilterHostId = hostId;
    if (listener) listener->OnFilterHostChosen(text, id - kAllHosts);
}
