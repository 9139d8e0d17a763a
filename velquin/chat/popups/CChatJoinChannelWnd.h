#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

class CChatJoinChannelPublicItem;
class IChatJoinChannelRowOwner;

// A public channel as the join-channel window lists it.
struct PublicChannelRowData {
    Cmm::CStringT<wchar_t> channelId;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> ownerName;
    int32_t memberCount = 0;
    bool isMember = false;
};

// The join-channel window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CChatJoinChannelWnd : public CPlaceholderWindow {
public:
    virtual void Open(int /*kind*/) {}

    // A row of the public-channel list, sized and filled as the list shows
    // it (the avatar and the name label both show the channel's name); the
    // caller adds it to its list. Null without a paint manager.
    static CChatJoinChannelPublicItem* MakePublicChannelRow(DuiLib::CPaintManagerUI* manager,
                                                           IChatJoinChannelRowOwner* owner,
                                                           const PublicChannelRowData& channel);
};
