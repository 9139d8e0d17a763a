#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "host/HostRecords.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/CSipRoomListPopWnd.h"
#include "windows/IPopWindow.h"

namespace DuiLib {
class CRichEditUI;
class COptionUI;
}  // namespace DuiLib
class IHostRoomSystem;

// Calls a room system: the user types an address or picks one of the rooms
// the host knows from a list that filters as the user types and completes
// the address in place, chooses H.323 or SIP, and the host places the call.
// The window container makes it once and shows it on request; the host
// hears when it closes.
class CCallSipWnd : public CQUIWindowBaseImpl,
                    public ISipRoomListPopWndHandler,
                    public Cmm::CTimerProc,
                    public IPopWindowOwner {
public:
    static constexpr UINT kLayout = 821;
    static constexpr UINT kTypingPauseMs = 500;
    // The host's list and call kind.
    static constexpr int kRoomKind = 3;

    CCallSipWnd();
    ~CCallSipWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // Lists the rooms that match `text` under the address (see
    // RoomSystemFilter.h); `force` lists all rooms rather than none.
    void FilterRooms(Cmm::CStringT<wchar_t> text, bool force);
    // Calls the typed address or the picked room and closes with code 1;
    // nothing for an empty address or without the host's room interface.
    void CallRoom();
    // ISipRoomListPopWndHandler: the room goes into the address field.
    void OnSipRoomPicked(const RoomSystemRecord& room) override;
    // Cmm::CTimerProc: the typing pause ended.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    CSipRoomListPopWnd& GetRoomList() { return roomList_; }
    bool IsRoomListShown() const { return roomList_.IsWindow() && roomList_.IsWindowVisible(); }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPCallSipWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdatePrompt();
    void OnAddressChanged();
    bool OnKeyDown(WPARAM key);
    void HideRoomList();
    bool AddressHasFocus();
    Cmm::CStringT<wchar_t> AddressText() const;
    void ShowRoomListBelowAddress();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CRichEditUI* address_ = nullptr;
    DuiLib::CControlUI* showList_ = nullptr;
    DuiLib::CControlUI* call_ = nullptr;
    DuiLib::CControlUI* cancel_ = nullptr;
    DuiLib::COptionUI* sip_ = nullptr;
    DuiLib::COptionUI* h323_ = nullptr;
    CSipRoomListPopWnd roomList_;
    RoomSystemRecord picked_;
    UINT_PTR typingTimer_ = 0;
    Cmm::CStringT<wchar_t> lastFilter_;  // upper case
    // Gone with the object: a host that ends the window while placing the
    // call is noticed.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};
