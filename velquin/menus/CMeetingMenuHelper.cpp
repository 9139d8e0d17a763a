#include "menus/CMeetingMenuHelper.h"

#include "contacts/BuddyActionStates.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IMeetingControlUIManager.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/ContextMenuSkin.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

// Pending actions the meeting-control manager finishes when the meeting's
// details come back.
constexpr int kMeetingPendingCopyAnnounced = 3;
constexpr int kMeetingPendingEdit = 6;
constexpr int kMeetingPendingEditPersonal = 7;
constexpr int kMeetingCopiedAnnouncement = 33124;

std::unique_ptr<CMeetingMenuActionHelper>& MeetingActionHolder() {
    static std::unique_ptr<CMeetingMenuActionHelper> holder;
    return holder;
}

int64_t MeetingMenuKey(int64_t number, int64_t occurrence) { return occurrence != 0 ? occurrence : number; }

// The item of the host's meeting list with both numbers, or null.
IHVMeetingItem* FindHostMeeting(IHVMeetingService* service, int64_t number, int64_t occurrence) {
    for (int i = 0, count = service->GetItemCount(); i < count; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (item && item->GetMeetingNumber() == number && item->GetOccurrenceId() == occurrence) return item;
    }
    return nullptr;
}

int MeetingItemText(int id) {
    switch (id) {
    case CMeetingMenuHelper::kEdit:
    case CMeetingMenuHelper::kEditPersonal:
        return 20058;
    case CMeetingMenuHelper::kDelete:
        return 20059;
    case CMeetingMenuHelper::kCopyInvitation:
        return 20057;
    case CMeetingMenuHelper::kJoinFromRoom:
        return 64113;
    default:
        return 0;
    }
}

}  // namespace

CMeetingMenuHelper* GetMeetingMenuHelper() {
    static CMeetingMenuHelper helper;
    return &helper;
}

CMeetingMenuActionHelper* GetMeetingMenuActionHelper() { return MeetingActionHolder().get(); }

CMeetingMenuHelper::CMeetingMenuHelper() : menu_(new CSafeDrawMenu()) {}

CMeetingMenuHelper::~CMeetingMenuHelper() {
    menu_->sink = nullptr;
    menu_->Destroy();
}

void CMeetingMenuHelper::Init(HWND owner, CPTUIEventHandlerBase* handler) {
    InitContextMenuSkin(menu_.get(), owner, this);
    menu_->SetLeftMargin(12);
    menu_->SetRightMargin(24);
    actionHandler_ = handler;
}

void CMeetingMenuHelper::ShowMenu(int64_t number, int64_t occurrence, const Cmm::CStringT<wchar_t>& roomText,
                                  const Cmm::CStringT<wchar_t>& password, int calendar, HWND owner, POINT point,
                                  DuiLib::IScalable* scale) {
    std::unique_ptr<CMeetingMenuActionHelper>& holder = MeetingActionHolder();
    if (!holder) {
        holder.reset(new CMeetingMenuActionHelper());
        Init(owner, holder.get());
    }
    meeting_.number = number;
    meeting_.occurrence = occurrence;
    meeting_.roomText = roomText;
    meeting_.password = password;
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return;
    numberHidden_ = control->IsMeetingNumberHidden(MeetingMenuKey(number, occurrence)) != 0;
    FillAndShow(BuildItemIds(number, occurrence, calendar), owner, point, scale);
}

bool CMeetingMenuHelper::HasMeetingMenuItems(int64_t number, int64_t occurrence, int calendar) {
    return !BuildItemIds(number, occurrence, calendar).empty();
}

std::vector<int> CMeetingMenuHelper::BuildItemIds(int64_t number, int64_t occurrence, int calendar) {
    std::vector<int> ids;
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVMeetingService* service = app ? GetMeetingService() : nullptr;
    if (!service) return ids;
    IHVMeetingInterface* meeting = app->GetMeetingInterface();
    const bool inMeeting = GetHostMeetingState() != 0;
    const int64_t running = app->GetCurrentMeetingNumber();
    const bool roomJoin = meeting && meeting->IsRoomJoinAvailable() != 0;
    if (!calendar) {
        IHVMeetingItem* item = FindHostMeeting(service, number, occurrence);
        if (!item) return ids;
        const bool restricted = item->IsRestrictedMeeting() != 0;
        const bool details = item->ShowsMeetingDetails() != 0;
        const bool personal = number != 0 && occurrence == 0 && item->IsPersonalMeeting() != 0;
        const bool isRunning = running == number;
        if (isRunning) {
            if (!restricted || details) ids.push_back(kCopyInvitation);
        } else if (inMeeting) {
            if (!restricted) {
                ids.push_back(kCopyInvitation);
                if (personal) {
                    ids.push_back(kEditPersonal);
                } else {
                    ids.push_back(kEdit);
                    ids.push_back(kDelete);
                }
            } else if (details) {
                ids.push_back(kCopyInvitation);
            }
        } else {
            if (restricted) {
                if (details) ids.push_back(kCopyInvitation);
                if (roomJoin) ids.push_back(kJoinFromRoom);
                return ids;
            }
            ids.push_back(kCopyInvitation);
            ids.push_back(personal ? kEditPersonal : kEdit);
            if (personal) {
                if (roomJoin) ids.push_back(kJoinFromRoom);
                return ids;
            }
            ids.push_back(kDelete);
        }
    }
    if (!inMeeting && roomJoin) ids.push_back(kJoinFromRoom);
    return ids;
}

void CMeetingMenuHelper::FillAndShow(const std::vector<int>& ids, HWND owner, POINT point, DuiLib::IScalable* scale) {
    if (menu_->IsVisible() || !::IsWindow(owner) || ids.empty()) return;
    menu_->RemoveAllItems();
    bool commandAdded = false;
    for (int id : ids) {
        const int text = MeetingItemText(id);
        if (id == kJoinFromRoom && commandAdded)
            menu_->AddItem(kSeparator, L"", nullptr, 0, 0, true, 9, 0, L"", L"");
        menu_->AddItem(id, text ? LoadResString(text).c_str() : L"", nullptr, 0, 0, false, 32, 0, L"", L"");
        if (id >= kEdit && id <= kCopyInvitation) commandAdded = true;
        if (numberHidden_ && (id == kCopyInvitation || id == kJoinFromRoom)) menu_->EnableItem(id, false);
    }
    ShowContextMenuDeferred(menu_.get(), owner, this, ContextMenuClientToScreen(owner, point, scale), scale);
}

void CMeetingMenuHelper::OnMenuCommand(int id) {
    if (!actionHandler_) return;
    // A copy: the handler may open the menu again for another meeting.
    MeetingMenuRecord record = meeting_;
    BOOL handled = FALSE;
    actionHandler_->OnViewEvent(kViewEventCommand, id, reinterpret_cast<INT_PTR>(&record), &handled);
}

void CMeetingMenuActionHelper::OnViewEvent(int kind, int32_t id, INT_PTR value, BOOL* /*handled*/) {
    const auto* record = reinterpret_cast<const MeetingMenuRecord*>(value);
    if (kind != kViewEventCommand || !record) return;
    const int64_t key = MeetingMenuKey(record->number, record->occurrence);
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    switch (id) {
    case CMeetingMenuHelper::kEdit:
        if (!control) return;
        control->EditMeeting(key);
        control->SetPendingFlag(kMeetingPendingEdit);
        break;
    case CMeetingMenuHelper::kEditPersonal:
        if (!control) return;
        control->EditPersonalMeeting();
        control->SetPendingFlag(kMeetingPendingEditPersonal);
        break;
    case CMeetingMenuHelper::kDelete:
        if (control) control->ConfirmDeleteMeeting(key);
        break;
    case CMeetingMenuHelper::kCopyInvitation:
        if (!control) return;
        control->RequestMeetingInfo(key);
        control->SetPendingFlag(kMeetingPendingCopyAnnounced);
        AnnounceText(LoadResString(kMeetingCopiedAnnouncement).c_str());
        break;
    case CMeetingMenuHelper::kJoinFromRoom: {
        IHVPTAppAPI* app = GetHostAppAPI();
        IHVMeetingInterface* meeting = app ? app->GetMeetingInterface() : nullptr;
        if (!meeting || (record->number == 0 && record->roomText.IsEmpty())) return;
        meeting->JoinFromRoom(0, record->number, record->password, record->roomText);
        break;
    }
    default:
        break;
    }
}
