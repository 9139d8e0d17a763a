#pragma once

#include <vector>

#include "host/HostRecords.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/IPopWindow.h"

namespace DuiLib {
class CListUI;
}

// Hears which room the user highlighted or clicked in the room list.
class ISipRoomListPopWndHandler {
public:
    virtual ~ISipRoomListPopWndHandler() {}
    // `room` is a copy that lives for the call.
    virtual void OnSipRoomPicked(const RoomSystemRecord& room) = 0;
};

// The drop-down list of known room systems under the address field of the
// room-system call window. It never takes the activation or the keyboard
// focus: the owner forwards its key presses (OnOwnerKeyDown). It closes
// itself on a click of a row, Enter or Escape while shown and the loss of
// the focus. The owner creates it, fills it and destroys it again for each new
// list; the object is the owner's member.
class CSipRoomListPopWnd : public CQUIWindowBaseImpl, public IPopWindow {
public:
    static constexpr UINT kLayout = 822;
    static constexpr int kMaxHeight = 360;
    // Posted after "windowinit": keep the selected row in view.
    static constexpr UINT kShowSelection = 0x8024;

    // `handler` is not owned and must outlive the popup object.
    explicit CSipRoomListPopWnd(ISipRoomListPopWndHandler* handler) : handler_(handler) {}

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // Appends a row for `room`; with `select` the list selects it and the
    // handler hears of it. Nothing without the list.
    void AddSipRoomDevice(const RoomSystemRecord& room, bool select);
    // Appends one unselected row per room, in order.
    void AddSipRoomDevices(const std::vector<RoomSystemRecord>& rooms);
    // Shows the popup with its top centre at `anchor` (logical screen
    // units), keeping its width; as high as its rows, at most kMaxHeight.
    void PlaceBelowAnchor(POINT anchor);
    // IPopWindow: while shown, Up/Down move the selection and Enter and
    // Escape close; any other key, and every key while hidden, is left to
    // the owner.
    LRESULT OnOwnerKeyDown(UINT message, WPARAM key, LPARAM lParam, int* handled) override;

    DuiLib::CListUI* GetList() const { return list_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPSipRoomListPopWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReportRow(int index);

    ISipRoomListPopWndHandler* handler_;
    DuiLib::CLabelUI* tip_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
};
