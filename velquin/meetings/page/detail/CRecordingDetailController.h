#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"
#include "meetings/page/detail/CRecordingDetailEventHandler.h"
#include "notification/INotifcationHandler.h"

class CRecordingDetailPanel;
class IHVRecordingItem;
namespace DuiLib {
class CPaintManagerUI;
}

// The recording detail pane of the meetings page (child 9 of the page
// controller): one recording with open, play, play-audio and delete. UI
// thread only.
class CRecordingDetailController : public CPTUIControllerBase,
                                   public CRecordingDetailEventHandler,
                                   public CRecordingDetailDataSource,
                                   public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int32_t kControllerId = 9;

    // `parent` is the page controller (not owned).
    explicit CRecordingDetailController(CPTUIControllerBase* parent);
    ~CRecordingDetailController() override;

    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    void* CreateView(DuiLib::CPaintManagerUI* manager) override;
    void* GetView() override;

    // ---- asked by the page controller ----
    // Null shows nothing.
    void ShowRecording(IHVRecordingItem* recording);

    // ---- CRecordingDetailEventHandler ----
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnOpenClicked() override;
    void OnPlayClicked() override;
    void OnPlayAudioClicked() override;
    void OnDeleteClicked() override;

    // ---- INotifcationHandler ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // ---- for tests ----
    int64_t GetRecordingKey() const { return key_; }
    bool IsCloud() const { return cloud_ != 0; }
    const Text& GetLocation() const { return location_; }
    CRecordingDetailPanel* GetPanel() const { return view_; }
    // "%a, %b %d, %Y" and the clock time of `start` (local time).
    static Text FormatRecordingTime(int64_t start);

private:
    void Reset();

    CRecordingDetailPanel* view_ = nullptr;  // owned by the DuiLib tree
    uint8_t cloud_ = 0;
    int64_t key_ = -1;
    Text location_;
};
