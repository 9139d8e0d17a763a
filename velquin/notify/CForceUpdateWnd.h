#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "host/FeedbackRecords.h"
#include "window/CQUIWindowBaseImpl.h"

// Tells the user that the client must be updated: accept updates (or opens
// the download page, in the host's download-page mode), decline and Escape
// only hide the window, which lives until the container replaces it.
class CForceUpdateWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 15348;

    ~CForceUpdateWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    // Keeps a copy of the host's record and shows its notice; nothing
    // without the host or the labels.
    virtual void SetUpdateInfo(const ForceUpdateInfo& info);
    const ForceUpdateInfo& GetUpdateInfo() const { return info_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPForceUpdateWnd"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override { ShowWindowCmd(SW_HIDE); }

private:
    std::array<NamedControlSlot, 5> Controls();
    void OnAccept();

    ForceUpdateInfo info_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* infoLabel_ = nullptr;
    DuiLib::CLabelUI* link_ = nullptr;
    DuiLib::CControlUI* accept_ = nullptr;
    DuiLib::CControlUI* decline_ = nullptr;
    HWND marked_ = nullptr;
};
