#include "data/RoomSystemFilter.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

W Upper(W text) {
    text.MakeUpper();
    return text;
}

void AddAll(const std::vector<RoomSystemRecord>& rooms, RoomFilterResult& result) {
    for (size_t i = 0; i < rooms.size(); ++i) result.rows.push_back({i, false});
}

// Rooms whose display text contains the text; the first that starts with
// it completes the text while the user is adding characters.
void AddMatching(const std::vector<RoomSystemRecord>& rooms, const W& text, bool growing, RoomFilterResult& result) {
    bool completed = false;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const W display = RoomDisplayText(rooms[i]);
        const int at = Upper(display).FindIndex(text.GetString());
        if (at < 0) continue;
        const bool completes = growing && !completed && at == 0;
        result.rows.push_back({i, completes});
        if (completes) {
            completed = true;
            result.completeFrom = text.GetLength();
            result.completeTo = display.GetLength();
        }
    }
}

// The picked room again: the room of that display text and the current
// type, selected; the others only when forced.
void AddPicked(const std::vector<RoomSystemRecord>& rooms, const W& text, int type, bool force,
               RoomFilterResult& result) {
    for (size_t i = 0; i < rooms.size(); ++i) {
        const bool same = Upper(RoomDisplayText(rooms[i])) == text && rooms[i].type == type;
        if (same || force) result.rows.push_back({i, same});
    }
}

}  // namespace

W RoomDisplayText(const RoomSystemRecord& room) {
    if (!room.name.IsEmpty()) return room.name;
    if (!room.address.IsEmpty()) return room.address;
    return room.address2;
}

bool IsFilterTextGrowing(const W& last, const W& text) {
    return !(last.GetLength() >= text.GetLength() && last.Left(text.GetLength()) == text);
}

RoomFilterResult FilterRoomSystems(const std::vector<RoomSystemRecord>& rooms, const W& text, bool growing,
                                   const W& picked, int type, bool force) {
    RoomFilterResult result;
    if (text.IsEmpty()) {
        AddAll(rooms, result);
    } else {
        if (text != Upper(picked)) AddMatching(rooms, text, growing, result);
        else AddPicked(rooms, text, type, force, result);
        if (result.rows.empty()) {
            if (!force) return result;
            AddAll(rooms, result);
        }
    }
    result.show = true;
    return result;
}
