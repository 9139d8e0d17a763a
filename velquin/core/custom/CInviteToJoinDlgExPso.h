#pragma once

#include "contacts/invite/CInviteToJoinDlgEx.h"

// The edition's invite dialog. It adds no data: the customization hooks tell it
// from the plain window by its run-time type and adapt it.
class CInviteToJoinDlgExPso : public CInviteToJoinDlgEx {};
