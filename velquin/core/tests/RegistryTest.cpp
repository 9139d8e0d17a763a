#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "bases/IPTUIControllerManager.h"
#include "bases/IPTUIDataModelManager.h"
#include "mainframe/main/CMainFrameController.h"
#include "menus/CMainMenuController.h"
#include "search/CSearchWindowController.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"

namespace {

// Every accessor, called with whatever registry is installed; the meeting
// and account managers' own managers and the chat manager's parts are
// there when the registry is.
void CallEveryAccessor(bool registry) {
    EXPECT_EQ(GetMainMenuController(), nullptr);
    EXPECT_EQ(GetMainFrameWindow(), nullptr);
    EXPECT_EQ(GetMainFrameHwnd(), nullptr);
    EXPECT_EQ(GetMainFrameScaleFactor(), -1);
    EXPECT_EQ(GetChatSubManager1() != nullptr, registry);
    EXPECT_EQ(GetChatSubManager2() != nullptr, registry);
    EXPECT_EQ(GetChatSubManager3() != nullptr, registry);
    EXPECT_EQ(GetDirectShareUIManager() != nullptr, registry);
    EXPECT_EQ(GetMeetingControlUIManager() != nullptr, registry);
    EXPECT_EQ(GetMeetingListUIManager() != nullptr, registry);
    EXPECT_EQ(GetMeetingScheduleUIManager() != nullptr, registry);
    EXPECT_EQ(GetRecordingControlUIManager() != nullptr, registry);
    EXPECT_EQ(GetDeviceListManager() != nullptr, registry);
    EXPECT_EQ(GetSipcallPluginManager() != nullptr, registry);
    EXPECT_EQ(GetHostAppAPI(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot10(), nullptr);
    EXPECT_EQ(GetHostMessenger(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot22(), nullptr);
    EXPECT_EQ(GetHostSearchService(), nullptr);
    EXPECT_EQ(GetHostAppAPISlot37(), nullptr);
    EXPECT_TRUE(GetCurrentUserId().IsEmpty());
}

TEST(Registry, AccessorsAreNullSafeWithoutARegistry) {
    ASSERT_EQ(g_ptuiManager, nullptr);
    EXPECT_EQ(GetControllerManager(), nullptr);
    EXPECT_EQ(GetMainFrameController(), nullptr);
    EXPECT_EQ(GetMenuController(), nullptr);
    EXPECT_EQ(GetDataModelManager(), nullptr);
    EXPECT_EQ(GetDataModel2(), nullptr);
    EXPECT_EQ(GetDataModel3(), nullptr);
    EXPECT_EQ(GetDataModel4(), nullptr);
    EXPECT_EQ(GetDataModel5(), nullptr);
    EXPECT_EQ(GetChatUIManager(), nullptr);
    EXPECT_EQ(GetPhoneUIManager(), nullptr);
    EXPECT_EQ(GetMeetingUIManager(), nullptr);
    EXPECT_EQ(GetContactsUIManager(), nullptr);
    EXPECT_EQ(GetAccountUIManager(), nullptr);
    EXPECT_EQ(GetOutlookPluginUIManager(), nullptr);
    EXPECT_EQ(GetSearchUIManager(), nullptr);
    CallEveryAccessor(false);
}

TEST(Registry, AccessorsWalkToTheManagersAndStopAtMissingLinks) {
    CPTUIManager registry;
    g_ptuiManager = &registry;
    EXPECT_EQ(GetControllerManager(), registry.GetControllerManager());
    ASSERT_NE(GetMainFrameController(), nullptr);
    EXPECT_EQ(GetMainFrameController()->GetId(), 1);
    ASSERT_NE(GetMenuController(), nullptr);
    EXPECT_EQ(GetMenuController()->GetId(), 10821);
    EXPECT_EQ(GetControllerManager()->GetSearchWindowController()->GetId(), 10832);
    EXPECT_NE(GetDataModel2(), nullptr);
    EXPECT_NE(GetDataModel3(), nullptr);
    EXPECT_NE(GetDataModel4(), nullptr);
    EXPECT_NE(GetDataModel5(), nullptr);
    EXPECT_EQ(GetDataModelManager()->GetReservedDataModel(), nullptr);
    EXPECT_NE(GetChatUIManager(), nullptr);
    EXPECT_NE(GetPhoneUIManager(), nullptr);
    EXPECT_NE(GetMeetingUIManager(), nullptr);
    EXPECT_NE(GetContactsUIManager(), nullptr);
    EXPECT_NE(GetAccountUIManager(), nullptr);
    EXPECT_NE(GetOutlookPluginUIManager(), nullptr);
    EXPECT_NE(GetSearchUIManager(), nullptr);
    EXPECT_NE(registry.GetCallInvitationManager(), nullptr);
    EXPECT_NE(registry.GetPluginManager(), nullptr);
    // No host API: the walks through it end in null.
    CallEveryAccessor(true);
    g_ptuiManager = nullptr;
}

TEST(Registry, MainMenuControllerIsOnlyFoundWhenItExists) {
    CPTUIManager registry;
    g_ptuiManager = &registry;
    EXPECT_EQ(GetMainMenuController(), nullptr);
    auto* menu = new CMainMenuController(GetMenuController());
    ASSERT_EQ(GetMenuController()->AddChild(menu), 1);
    EXPECT_EQ(GetMainMenuController(), menu);
    g_ptuiManager = nullptr;
}

class CodeRecorder : public INotifcationHandler {
public:
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { codes.push_back(NotifyNumber(code)); }
    std::vector<int> codes;
};

TEST(Registry, InitAndUninitNotificationsAreSentOnceEach) {
    CPTUIManager registry;
    CodeRecorder recorder;
    auto& centre = CNotificationCenter::GetInstance();
    for (int code = NotifyNumber(NotifyCode::ModuleInitBegin); code <= NotifyNumber(NotifyCode::ModuleUninitEnd);
         ++code)
        centre.Subscribe(static_cast<NotifyCode>(code), &recorder);
    PTUIManagerSendUninitNotifications(&registry);  // nothing was announced yet
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_EQ(PTUIManagerSendInitNotifications(&registry), 1);
    EXPECT_EQ(PTUIManagerSendInitNotifications(&registry), 1);
    EXPECT_EQ(recorder.codes, (std::vector<int>{261, 262, 263}));
    PTUIManagerSendUninitNotifications(&registry);
    PTUIManagerSendUninitNotifications(&registry);
    EXPECT_EQ(recorder.codes, (std::vector<int>{261, 262, 263, 264, 265, 266}));
    EXPECT_EQ(PTUIManagerSendInitNotifications(nullptr), 1);
    PTUIManagerSendUninitNotifications(nullptr);
}

}  // namespace
