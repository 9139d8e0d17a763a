#pragma once

#include "Cmm/CmmString.h"
#include "chat/messages/items/IMessageContextMenuSink.h"

// What the rows of each kind report to their list besides the menu: opening
// pictures and GIFs, playing voice, code snippets and file actions. The list
// helper implements all of them over one shared menu sink. Each answers
// false when the list refuses the request (another session's row, no window).

// What a file row asks its list to do with the file.
namespace FileTransferAction {

constexpr int Cancel = 1;
constexpr int Pause = 2;
constexpr int Open = 3;
constexpr int ShowInFolder = 4;
constexpr int SaveAs = 5;
constexpr int ResumeOrRetry = 6;
constexpr int Share = 7;

}  // namespace FileTransferAction

// File rows: a FileTransferAction. The list runs the action one message turn
// later.
class IFileTransferItemSink : public virtual IMessageContextMenuSink {
public:
    virtual bool OnFileTransferAction(const Cmm::CStringT<wchar_t>& /*sessionId*/,
                                      const Cmm::CStringT<wchar_t>& /*messageId*/, int /*action*/) {
        return false;
    }
};

// Voice rows: play (first downloading the voice file when `download`), stop.
class IVoiceMessageItemSink : public virtual IMessageContextMenuSink {
public:
    virtual bool PlayVoiceMessage(const Cmm::CStringT<wchar_t>& /*sessionId*/,
                                  const Cmm::CStringT<wchar_t>& /*messageId*/, bool /*download*/) {
        return false;
    }
    virtual bool StopVoiceMessage(const Cmm::CStringT<wchar_t>& /*sessionId*/,
                                  const Cmm::CStringT<wchar_t>& /*messageId*/) {
        return false;
    }
};

// Picture rows: fetch the picture (`fetch`) or open the local file.
class IImageMessageItemSink : public virtual IMessageContextMenuSink {
public:
    virtual bool OpenImage(const Cmm::CStringT<wchar_t>& /*sessionId*/, const Cmm::CStringT<wchar_t>& /*messageId*/,
                           const Cmm::CStringT<wchar_t>& /*filePath*/, bool /*fetch*/) {
        return false;
    }
};

// GIF rows: open the GIF's page.
class IGiphyMessageItemSink : public virtual IMessageContextMenuSink {
public:
    virtual bool OpenGiphyLink(const Cmm::CStringT<wchar_t>& /*giphyId*/,
                               const Cmm::CStringT<wchar_t>& /*sessionId*/) {
        return false;
    }
};

// Code-snippet rows use only the menu.
class ICodeSnippetMessageItemSink : public virtual IMessageContextMenuSink {};

class CLinkActionItem;

// Clicks on the link rows of a list (the load-more link and its kin).
class ILinkActionItemSink {
public:
    virtual ~ILinkActionItemSink() = default;
    virtual void OnLinkActionClicked(CLinkActionItem* /*item*/) {}
};
