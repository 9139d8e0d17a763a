#pragma once

#include "Cmm/CmmString.h"

class CChatDataManager;
class CChatSessionService;
class IDrawMenu;
class IHostChatSession;
class IHostMessage;
class IHostThreadData;
namespace DuiLib {
class CControlUI;
}
namespace ns_qumo_messager {
class IQumoMessenger;
}

// Menu command ids of a message's context menu (the item text's string
// number is the entry's comment).
enum MessageMenuCommand : int {
    kMenuSaveImage = 21,          // 10654
    kMenuCopyImage = 22,          // 2610
    kMenuShareImage = 23,         // 2943
    kMenuDeleteImageFile = 24,    // 2609
    kMenuCollect = 25,            // 10676
    kMenuCopyMeetingLink = 26,    // 10803
    kMenuJoinCallMeeting = 27,    // 10804
    kMenuOpenFile = 28,           // 31006
    kMenuDownloadFile = 29,       // 31005
    kMenuOpenFileWith = 31,
    kMenuShowFileInFolder = 32,   // 10580
    kMenuShowImageInFolder = 33,  // 10580
    kMenuShareFile = 34,          // 2943
    kMenuCopyFile = 35,           // 2610
    kMenuCopyFileLink = 36,       // 10803
    kMenuDeleteFile = 37,         // 2609
    kMenuCancelTransfer = 38,     // 6017
    kMenuOpenProviderLink = 39,   // 15331 / 15323
    kMenuSendToProvider1 = 40,    // 15335, 41-43 the other kinds
    kMenuCopyText = 47,           // 2610
    kMenuShareText = 48,          // 2943
    kMenuSelectAll = 49,          // 2781
    kMenuDeleteMessage = 60,      // 10658
    kMenuEditText = 63,           // 2608
    kMenuMarkUnread = 64,         // 2929 / 2930
    kMenuCopySnippet = 76,        // 2610
    kMenuSaveSnippet = 77,        // 10654
    kMenuEditSnippet = 78,        // 2608
    kMenuCopyTemplate = 79,       // 2610
    kMenuJoinMeetingNumber = 92,  // 2902
    kMenuCallNumber = 93,         // 2611
    kMenuMarkThread = 95,         // 33362
    kMenuUnmarkThread = 96,       // 33363
    kMenuStar = 97,               // 33381
    kMenuUnstar = 98,             // 33382
};

// What one build of a message menu has fetched and decided so far. Every
// pointer is borrowed for the build only.
struct MessageMenuContext {
    using Text = Cmm::CStringT<wchar_t>;
    Text sessionId, messageId;
    int itemKind = 0;
    DuiLib::CControlUI* item = nullptr;
    int mode = 0;  // 0 right click, 1 the hover bar's "more", 2 a link of a text
    bool show = false;
    int listFlag = 0;  // 1 in the starred lists: no edit or delete of texts
    ns_qumo_messager::IQumoMessenger* messenger = nullptr;
    IHostChatSession* session = nullptr;
    IHostMessage* message = nullptr;
    CChatSessionService* service = nullptr;
    IHostThreadData* threads = nullptr;
    CChatDataManager* data = nullptr;
    bool groupFlag = false;    // the session is a group with the group flag
    bool chatAllowed = false;  // chat actions are offered for the session
    bool hideShare = false;    // the customisation hook hides the share entries
    bool canSend = false;      // the session allows sending
    bool mine = false;         // the user sent the message
    int entries = 0;           // entries added so far (separators not counted)
    bool deleteAdded = false;
};

// Adds a plain entry (22 high, no icon, not bold) and counts it.
void AddMenuEntry(MessageMenuContext& context, IDrawMenu* menu, int id, const Cmm::CStringT<wchar_t>& text);
// A separator (id 0, 5 high), only when the menu already has entries.
void AddMenuSeparator(MessageMenuContext& context, IDrawMenu* menu);
// Whether message text may be copied (the messenger's copy option).
bool IsMessageCopyAllowed();
// Delete (60) under the own-message rules every kind shares: the session
// allows sending, the user's own message, within the age limit, with an
// id, not restricted, chat allowed.
bool MayDeleteOwnMessage(const MessageMenuContext& context);
