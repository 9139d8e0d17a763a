#pragma once

#include "UIlib.h"
#include "host/HostRecords.h"

// One row of the room-system list: a text row carrying its own copy of a
// room record. A row is 28 high with 4 above it, so 32 logical units.
class SipRoomDeviceItem : public DuiLib::CListLabelElementUI {
public:
    static constexpr int kRowHeight = 32;

    SipRoomDeviceItem();

    // Copies the record and shows its display text.
    void SetRoom(const RoomSystemRecord& room);
    const RoomSystemRecord& GetRoom() const { return room_; }

private:
    RoomSystemRecord room_;
};
