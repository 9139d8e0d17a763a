#pragma once

// The plain rows of the info side panel, for the callers that take them
// together.
#include "chat/conversation/info/CChannelDescriptionUI.h"
#include "chat/conversation/info/CChatMsgInfoClassifiedTagItem.h"
#include "chat/conversation/info/CChatMsgInfoContactProfileItem.h"
#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/conversation/info/CChatMsgInfoMoreOptionItem.h"
#include "chat/conversation/info/CChatMsgInfoNotificationsItem.h"
#include "chat/conversation/info/CChatMsgInfoOutdatedTipsItem.h"
#include "chat/conversation/info/CChatMsgInfoSmallRows.h"
