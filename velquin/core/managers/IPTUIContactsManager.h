#pragma once

#include "Cmm/CmmString.h"

// The one-time contacts tip, the contacts web page and two tests of a
// contact. UI thread only.
class IPTUIContactsManager {
public:
    virtual ~IPTUIContactsManager() = default;
    virtual int OpenContactsWebPage() = 0;
    // Shows (1) or hides (0) the contacts tip.
    virtual void ShowContactsTip(int show) = 0;
    // 1 when the messenger knows the contact and it can be called.
    virtual int CanStartContactCall(const Cmm::CStringT<wchar_t>& contactId) = 0;
    // 1 when the contact is a room system or a directory contact (kind 8):
    // the profile card neither refreshes nor subscribes nor asks details of
    // such ids.
    virtual int IsRoomSystemLike(const Cmm::CStringT<wchar_t>& contactId) = 0;
    // Starts connecting an external contacts source (the directory's
    // connect link): the contacts page the host names, else the host's own
    // connection, then the host's contacts integration switched on. 0
    // without host.
    virtual int ConnectContacts() = 0;
};
