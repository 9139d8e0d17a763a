#include "controls/SipRoomDeviceItem.h"

#include "data/RoomSystemFilter.h"

SipRoomDeviceItem::SipRoomDeviceItem() {
    SetFixedHeight(28);
    SetPadding(RECT{0, 4, 0, 0});
}

void SipRoomDeviceItem::SetRoom(const RoomSystemRecord& room) {
    room_ = room;
    SetText(RoomDisplayText(room_).GetString());
}
