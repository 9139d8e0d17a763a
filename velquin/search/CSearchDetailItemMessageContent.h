#pragma once

#include <cstdint>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "search/SearchHighlightRanges.h"

class CBodyEditSlotUI;
class CMessageRichEditPool;
class CNewAvatarUI;
class CTextMsgEmojiParser;
class IHostMessage;

// One line of a message hit (layout 387): avatar, a header (sender, the
// posted-in label and conversation when shown, time) and the message text
// with its keywords highlighted and its emoji as pictures.
// In a list the text's rich edit ("re_content") comes from the list's edit
// pool while the line is near the visible part and goes back when it moves
// away; the line renders into it from what it keeps, so its size, text and
// accessible text are the same with an edit or without. Outside a list the
// line keeps an edit of its own. UI thread only.
class CSearchDetailItemMessageContent : public DuiLib::CHorizontalLayoutUI, public DuiLib::IDialogBuilderCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum State { kNormal = 0, kThreadError = 1, kThreadDeleted = 2 };

    // Builds layout 387 with `callback` (borrowed; makes the avatar).
    CSearchDetailItemMessageContent(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                    bool showConversation);
    ~CSearchDetailItemMessageContent() override;

    LPCTSTR GetClass() const override { return L"CSearchDetailItemMessageContent"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

    // Texts; in a thread state the body is that state's notice. The keyword
    // ranges are emptied first.
    void SetTexts(const Text& conversation, const Text& sender, const Text& time, const Text& body);
    void SetContent(const Text& conversation, const Text& sender, const Text& time, const Text& body,
                    const Text& messageId, const Text& sessionId, int64_t timeMs, const Text& threadId,
                    int64_t threadTimeMs);
    void SetMessageId(const Text& id) { messageId_ = id; }
    void SetSessionId(const Text& id) { sessionId_ = id; }
    void SetTime(int64_t ms) { time_ = ms; }
    Text GetConversationName() const { return conversation_; }
    Text GetTimeText() const { return timeText_; }
    Text GetSenderText() const { return sender_; }
    const Text& GetBody() const { return body_; }
    const Text& GetMessageId() const { return messageId_; }
    const Text& GetSessionId() const { return sessionId_; }
    const Text& GetThreadId() const { return threadId_; }
    int64_t GetTime() const { return time_; }
    int64_t GetThreadTime() const { return threadTime_; }

    // Ids, times and level from a host message, then its sender's avatar
    // or the thread's state. Null: nothing.
    void SetMessage(IHostMessage* message);
    void SetAvatar(const Text& id, const Text& path, const Text& name);
    void SetAvatarPadding(int left, int top, int right, int bottom);
    void SetAvatarSize(int width, int height);
    void SetAvatarPresenceOffset(int x, int y);
    void ShowThreadDeleted();
    void ShowThreadError();
    int GetState() const { return state_; }
    // Keyword ranges of the body ([start, end) UTF-16 positions); ranges
    // outside the body, negative or reversed ones are not painted.
    void SetHighlights(const SearchRanges& ranges);
    const SearchRanges& GetHighlights() const { return ranges_; }
    // The ranges as the text box paints them (after the picture shifts).
    const SearchRanges& GetShownRanges() const { return shownRanges_; }
    const PositionShiftMap& GetShiftMap() const { return shiftMap_; }
    // Labels and text box from the kept texts and flags.
    void Refresh();
    // The header summary followed by the shown text.
    Text GetAccessibleText() const;
    const Text& GetShownText() const { return shownText_; }

    void SetCurrent(bool current) { current_ = current; }
    bool IsCurrent() const { return current_; }
    void SetShowConversation(bool show) { showConversation_ = show; }
    bool IsShowConversation() const { return showConversation_; }
    void SetTopLevel(bool top) { topLevel_ = top; }
    bool IsTopLevel() const { return topLevel_; }

    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CLabelUI* GetSenderLabel() const { return senderLabel_; }
    DuiLib::CLabelUI* GetPostedLabel() const { return postedLabel_; }
    DuiLib::CLabelUI* GetConversationLabel() const { return conversationLabel_; }
    DuiLib::CLabelUI* GetTimeLabel() const { return timeLabel_; }
    DuiLib::CControlUI* GetInfoLine() const { return infoLine_; }
    // The text box's edit while the line holds one, else null.
    DuiLib::CRichEditUI* GetTextBox() const { return edit_; }
    // Re-fits the header labels to the info line's width.
    void FitHeader();

private:
    void FindControls();
    // The text and the pictures' places from the body.
    void PrepareBody();
    // The shown text and pictures into `edit`, with the keyword and
    // background colours unless `withColours` is false.
    void RenderInto(DuiLib::CRichEditUI* edit, bool withColours = true);
    DuiLib::CRichEditUI* MakeEdit() const;
    void UpdateEditHolding(const RECT& rc);
    void TakeEdit();
    void GiveEdit();
    // Swaps the box in the layout: `to` takes `from`'s place.
    void SwapBox(DuiLib::CControlUI* from, DuiLib::CControlUI* to);
    int MeasureText(int width);
    bool OnInfoSize(void* param);

    bool current_ = false;
    bool showConversation_;
    bool topLevel_ = true;
    Text summary_;
    Text conversation_, timeText_, sender_, body_;
    Text messageId_, sessionId_, threadId_;
    int64_t time_ = 0;
    int64_t threadTime_ = 0;
    uint32_t neutralColour_ = 0xFFEBEBEB;
    int state_ = kNormal;
    SearchRanges ranges_;
    SearchRanges shownRanges_;
    PositionShiftMap shiftMap_;
    std::unique_ptr<CTextMsgEmojiParser> emojiParser_;
    // What the box shows: the display text and the picture points.
    Text shownText_;
    struct Picture {
        int32_t at;
        int32_t type;
        intptr_t ref;
    };
    std::vector<Picture> pictures_;

    DuiLib::IDialogBuilderCallback* callback_;
    DuiLib::CControlUI* mainBox_ = nullptr;
    DuiLib::CContainerUI* infoLine_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* senderLabel_ = nullptr;
    DuiLib::CLabelUI* postedLabel_ = nullptr;
    DuiLib::CLabelUI* conversationLabel_ = nullptr;
    DuiLib::CLabelUI* timeLabel_ = nullptr;
    // The box's place while the line holds no edit (owned by the line then).
    CBodyEditSlotUI* slot_ = nullptr;
    DuiLib::CRichEditUI* edit_ = nullptr;
    bool renderPending_ = false;
    std::weak_ptr<CMessageRichEditPool> pool_;
    // Measured text height for a width (-1: not measured).
    int measuredWidth_ = -1;
    int measuredHeight_ = 0;
};
