#pragma once

#include <vector>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CListUI;
class CPaintManagerUI;
}
class CAddMessageHandler;
class CPTUIControllerBase;
class CMessageItemBase;
class CMessageItemWithHeaderAndAvatar;
class CTextMsgItemUI;
struct ChatMessageItem;

// The row builders of a message list: which row class renders a record,
// and the row made, inserted at its place and filled. Each returns the row,
// or null when none was made (no session service, no list, or a row kind
// the list does not show yet). UI thread only.

CMessageItemBase* BuildRow(const ChatMessageItem& record, DuiLib::CListUI* list, CAddMessageHandler& handler,
                           bool prepend);

// Puts a new header row (built, not yet in a list) at the record's place in
// `list`, after the date divider it needs, and fills its header: ids,
// sender's name and avatar, times, end-to-end state, header mode, thread
// flags. Deletes the row and answers false when it could not be placed.
bool PlaceHeaderRow(CAddMessageHandler& handler, CMessageItemWithHeaderAndAvatar* row, const ChatMessageItem& record,
                    DuiLib::CListUI* list, bool prepend);

// Whether a row added to `list` is built light (its children made when it
// first comes near the view or is measured): rows added below, in a list
// whose rows need not all be live.
bool BuildsLightRow(CAddMessageHandler& handler, DuiLib::CListUI* list, bool prepend);

// `regular` is 0 for a stand-in text the list made itself (no menu).
CMessageItemBase* BuildTextRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                               bool prepend, int regular);
// Rows of other kinds (each in its own MessageRowBuilders<Kind>.cpp);
// until their renderers come none is made. A system line is layout 181's
// row; one of system kind 4 is a date divider and asks for none itself.
CMessageItemBase* BuildSystemLineRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                     DuiLib::CListUI* list, bool prepend);
CMessageItemBase* BuildNotLoadableThreadRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                            DuiLib::CListUI* list, bool prepend);
CMessageItemBase* BuildImageRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend);
// A picture or GIF record whose send failed: state 4, or state 6 of the
// user's own message. Its row shows the failure bar.
bool IsFailedPictureSend(const ChatMessageItem& record);
CMessageItemBase* BuildVoiceRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend);
CMessageItemBase* BuildFileRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                               bool prepend);
CMessageItemBase* BuildRobotRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend);
CMessageItemBase* BuildGiphyRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend, const Cmm::CStringT<wchar_t>& text);
CMessageItemBase* BuildCallRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                               bool prepend);
CMessageItemBase* BuildCodeSnippetRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                      DuiLib::CListUI* list, bool prepend);
CMessageItemBase* BuildAppTemplateRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                      DuiLib::CListUI* list, bool prepend);
// The incoming-call row a room's layout names ("IncomingCallMsgItem"), made
// for the layout builder with the page's paint manager and controller.
CMessageItemBase* CreateIncomingCallMsgItem(DuiLib::CPaintManagerUI* manager, CPTUIControllerBase* controller);

// The system lines a record of type 70 (one) or 71 (two) is shown as:
// copies of the record whose body names the sender; none for other types.
std::vector<ChatMessageItem> SystemLineCopies(const ChatMessageItem& record, const Cmm::CStringT<wchar_t>& senderName);
// In the messenger's mode 2 with files restricted, another person's file,
// or picture the host cannot provide, is shown as a text line naming the
// sender (no menu); the copy to show, or false when the record shows as
// itself.
bool MakeRestrictedFileText(const ChatMessageItem& record, ChatMessageItem& copy);

// Whether an encrypted record is shown as a stand-in text: unless it was
// decrypted (state 7), or it is the user's own in state 1, 2, 4, 6 or 12.
bool NeedsEncryptedPlaceholder(const ChatMessageItem& record);
// The kind a stand-in text row keeps for an encrypted record of `type`.
int EncryptedFallbackKind(int type);
// The sender's name (the session service's, else the host buddy's) and
// whether the sender is the signed-in user.
void GetSenderDisplayName(const ChatMessageItem& record, Cmm::CStringT<wchar_t>& name, bool& isMe);
// Shows the current name of `userId` (the "me" string for the signed-in
// user) on a row of theirs, with the initials of that name as avatar.
void RefreshSenderOfRow(CMessageItemBase* row, const Cmm::CStringT<wchar_t>& userId);
// "@" and the display name of each id ("@all" for a session-wide id).
void BuildMentionNames(const std::vector<Cmm::CStringT<wchar_t>>& ids, std::vector<Cmm::CStringT<wchar_t>>& names);
// Renders a text row's body from the record: mention names, the user's own
// mention text, styles and emoji (the record's state applied before).
void RenderTextBody(CTextMsgItemUI* row, const ChatMessageItem& record);
