#include "chat/services/ReactionPermissions.h"

#include "services/MainUIServices.h"
#include "host/IQumoMessenger.h"

bool IsEmojiReactionAllowed() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    return !messenger || messenger->GetReactionCapability() != 0;
}
