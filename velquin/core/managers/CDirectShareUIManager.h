#pragma once

#include <cstdint>

#include "managers/IDirectShareUIManager.h"
#include "notification/INotifcationHandler.h"

// Direct share to a room system: follows the host's direct-share status
// (notification 255) with the connecting window, the toolbar and the
// direct-share window, and starts and stops the share. Subscribed to 73, 72
// and 255 for its whole life.
class CDirectShareUIManager : public IDirectShareUIManager, public INotifcationHandler {
public:
    CDirectShareUIManager();
    ~CDirectShareUIManager() override;

    int ToggleDirectShare(int flag) override;
    void SetSharingFlag(int value) override { sharing_ = value; }
    int GetSharingFlag() override { return sharing_; }
    int UpdateToolbarAutoHide() override;
    int IsAlwaysShowToolbar() override;
    int StopDirectShare() override;
    int IsDirectShareAllowed() override;
    void SetMode(int mode) override { mode_ = mode; }
    int GetMode() override { return mode_; }

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // 0 not available, 1 available, 2 available in the second meeting state.
    int GetShareState() const { return state_; }
    // Re-reads the share state from the host (72, 73).
    void UpdateDirectShareState();
    // Drives the three windows for a host status (255).
    void OnDirectShareStatus(int status);

private:
    int32_t state_ = 0;
    int32_t sharing_ = 0;
    int32_t mode_ = 0;
};
