#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"
#include "contacts/CContactsChannelDataSource.h"
#include "contacts/CContactsChannelEventHandler.h"
#include "notification/INotifcationHandler.h"

class CContactsChannelModel;
class CContactsChannelPanel;
class CContactsDetailController;
class IHostGroup;
struct GroupActionRecord;
namespace DuiLib {
class CPaintManagerUI;
}

// The channels tab of the contacts page (child 10830 of the page
// controller): the user's channels in two sections, starred first, each
// sorted by name. It answers the rows' actions, tells the detail controller
// which channel to show and follows the messenger's group events; while the
// list is hidden it only records what changed (ApplyPendingChanges applies
// it). UI thread only.
class CContactsChannelController : public CPTUIControllerBase,
                                   public CContactsChannelEventHandler,
                                   public CContactsChannelDataSource,
                                   public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum SectionKey : int { kSectionAll = 0, kSectionStarred = 1 };

    // `parent` is the page controller (not owned).
    explicit CContactsChannelController(CPTUIControllerBase* parent);
    ~CContactsChannelController() override;

    // The channel layout's "CustomizeHoverList".
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    void* CreateView(DuiLib::CPaintManagerUI* manager) override;
    void* GetView() override;

    // The channels tab became current: held-back changes are applied and the
    // selected channel is shown again.
    void ApplyPendingChanges();
    // Builds the whole list again.
    void ReloadChannels();
    // Reload now, or (list hidden) when the tab is shown.
    void RequestReload();
    void AddChannel(const Text& id, bool defer);
    void RemoveChannel(const Text& id, bool defer);
    void UpdateChannel(const Text& id, bool defer);
    // Adds a row for the channel at `index` (-1: at the end); nothing for a
    // channel without members yet (their loading is asked for).
    void AddChannelRow(const Text& text, IHostGroup* group, int index);
    // The sorted place of the channel's row; -1 when it cannot be told.
    int FindInsertIndex(IHostGroup* group);
    // Shows (hovered row) or hides the row's chat, meet and more buttons.
    void RefreshRowActions(int index, bool show);
    // Opens the edit-channel window for the selected channel.
    void EditSelectedChannel();
    // No view, or the view not visible.
    bool IsListHidden();
    CContactsChannelModel* GetModel() const { return model_; }
    CContactsChannelPanel* GetPanel() const { return view_; }

    // ---- CContactsChannelEventHandler ----
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void ShowChannelDetail(int index, const Text& channelId) override;
    void OnItemHover(int index, bool hovered) override;
    void OnItemSelect(int index, bool selected) override;
    void OnChannelChat(int index) override;
    void OnChannelMeet(int index, int withVideo) override;
    void OnChannelEdit(int index) override;
    void OnChannelMenu(int index, const Text& channelId, int menuFlag, int atCursor) override;
    void CloseChannelMenu() override;
    void OnKeyboardSelect(int index) override;

    // ---- CContactsChannelDataSource ----
    int GetMeetingStartOption() override;

    // ---- INotifcationHandler ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

private:
    CContactsDetailController* Detail();
    void SetDetailState(int state);
    void OnStarredChanged(const Text& id);
    void OnMembersAdded(const GroupActionRecord& record);
    void OnMembersRemoved(const GroupActionRecord& record);
    void OnGroupInfo(const Text& id);
    void OnMembersRead(const Text& id);
    bool ListsMyself(const GroupActionRecord& record);
    Text SelectedChannelId();
    void MoveToSortedPlace(const Text& id);

    CContactsChannelModel* model_ = nullptr;  // owned
    CContactsChannelPanel* view_ = nullptr;  // owned by the DuiLib tree
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
};
