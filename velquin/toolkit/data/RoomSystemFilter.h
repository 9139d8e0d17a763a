#pragma once

#include <cstddef>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostRecords.h"

// What the room-system call window lists while the user types an address.
// Kept apart from the window so the rules can be read and tested alone.

// The text a room is shown and matched by: its name, else its first
// address, else its second.
Cmm::CStringT<wchar_t> RoomDisplayText(const RoomSystemRecord& room);

// Whether typing went from `last` to `text` by adding characters: it did
// unless `last` is at least as long and starts with `text` (deleting never
// completes).
bool IsFilterTextGrowing(const Cmm::CStringT<wchar_t>& last, const Cmm::CStringT<wchar_t>& text);

struct RoomFilterRow {
    size_t room = 0;        // index into the rooms
    bool selected = false;  // added as the list's selection
};

struct RoomFilterResult {
    bool show = false;  // false: no list at all
    std::vector<RoomFilterRow> rows;
    // Set when a row completes the typed text: the edit then shows that
    // room's display text with the characters [completeFrom, completeTo)
    // selected.
    int completeFrom = -1;
    int completeTo = -1;
};

// The rows for the upper-case `text`. `picked` is the display text of the
// room last picked (empty when none), `type` the selected protocol (1 H.323,
// 2 SIP). Without `force` a text that matches no room gives no list; with
// it every room is listed.
RoomFilterResult FilterRoomSystems(const std::vector<RoomSystemRecord>& rooms, const Cmm::CStringT<wchar_t>& text,
                                   bool growing, const Cmm::CStringT<wchar_t>& picked, int type, bool force);
