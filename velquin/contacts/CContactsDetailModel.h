#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"

class IHostBuddy;
class IHostGroup;

// The detail pane's state, owned by the detail controller: the contact or
// channel shown, the channel's members in display order and their paging,
// and the member row last selected or hovered. UI thread only.
class CContactsDetailModel : public CPTUIDataModelBase {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    ~CContactsDetailModel() override { channelPaging.clear(); }

    // Stores the jid unless it equals the stored one without case.
    void SetContactJid(const WideText& jid);
    // Stores a channel id that differs (without case) from the stored one
    // and reads its members again.
    void SetChannelId(const WideText& id);
    // The channel's member jids in display order: its owner and
    // administrators first, each part sorted by name (display name, else
    // e-mail, else jid) without case; a member is listed once. Nothing for
    // an empty id, without messenger or for an unknown channel.
    void LoadChannelMembers(const WideText& channelId, std::vector<WideText>& out);
    // The messenger's record of the jid at the index; null outside the list.
    IHostBuddy* GetMemberBuddyAt(const std::vector<WideText>& list, int index) const;
    IHostBuddy* FindShownBuddy() const;
    IHostGroup* FindShownChannel() const;

    int displayState = 0;
    // The last value of notification 102 the detail controller saw.
    int lastState = 0;
    WideText contactJid;
    WideText channelId;
    uint8_t firstPage = 1;
    // Per channel record (compared, never read through): rows loaded and
    // scroll position.
    std::map<const void*, std::pair<int, int>> channelPaging;
    std::vector<WideText> subscribedMemberJids;
    WideText selectedMemberId;
    std::vector<WideText> channelMemberJids;
    // The request id of the last full-profile request for the contact.
    WideText pendingProfileRequestId;
    int hoveredMemberIndex = -1;
    int memberRowValue = 0;
};

// Whether a member of the group is one of its managers: the user while the
// group reports the user as owner or administrator, the owner, or one of the
// administrators.
bool IsChannelManager(IHostGroup* group, const Cmm::CStringT<wchar_t>& memberJid,
                      const Cmm::CStringT<wchar_t>& myJid);
