#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "sinks/MessengerRecords.h"

// Records of chat events that the chat UI manager's notices read.

// A notice of an app-template message (notification 96): kind 1 closes
// the toast of its key; any other kind is shown as an app toast.
struct AppNotice {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> sessionId;
};

// A Giphy search result (notification 214): GiphySearchResult of the
// messenger's records.
