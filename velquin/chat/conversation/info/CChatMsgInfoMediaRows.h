#pragma once

// The rows of the info side panel that show shared files, shared images and
// starred messages, for the callers that take them together.
#include "chat/conversation/info/CChatMsgInfoSharedFileItem.h"
#include "chat/conversation/info/CChatMsgInfoSharedImageItem.h"
#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"
#include "chat/conversation/info/CChatMsgInfoStarredMessagesList.h"
