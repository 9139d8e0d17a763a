#pragma once

#include "ptui/CHVPTUI.h"

// The customized main UI object this edition runs. It adds no data; it
// replaces a few host-sink operations of the plain main UI object.
class CHVPTUIPso : public CHVPTUI {
public:
    // Kind 0: an invitation (stored and announced with 70 when its kind is
    // 99 or the handle is a window); kind 11 without a record: nothing;
    // everything else as the plain object.
    void OnConfProcessMessage(int32_t type, UINT_PTR value, const void* record3) override;
    // The last three extension operations raise 358 (a, b), 359 (0, a) and
    // 360 (0, a), synchronously.
    void ExtOperation5(INT_PTR p1, INT_PTR p2) override;
    void ExtOperation6(INT_PTR p1) override;
    void ExtOperation7(INT_PTR p1) override;
    // Re-declared; they do what the plain object does.
    void OnInviteDialogValue(INT_PTR reserved1, INT_PTR reserved2, int32_t value, int32_t flag) override;
    void OnSignStateChanged(int32_t signedOutFlag) override;
    void OnUpdateAvailable(INT_PTR reserved1, const Cmm::CStringT<wchar_t>& text) override;
};
