#pragma once

#include <cstdint>
#include <vector>

#include "chat/messages/renderers/CPictureMsgItemBase.h"
#include "chat/services/TransferStates.h"

class IImageMessageItemSink;

// A message that carries a picture (kind 3): the picture sized to the list
// and the screen, with the waiting, loading and failure looks its display
// state picks. The sink (borrowed, may be null) fetches and opens pictures.
//
// Display states: 2, 3 sent; 4 send failed; 9 fetching; 11 fetch failed;
// 12 file missing; 14 waiting for the picture; 15 no picture to show; 16
// present locally.
class CImageMsgItemUI : public CPictureMsgItemBase {
public:
    // The fetch a click starts is given up after this long.
    static constexpr UINT kFetchTimer = 5555;
    static constexpr UINT kFetchTimeoutMs = 60000;

    CImageMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                    IImageMessageItemSink* sink);
    ~CImageMsgItemUI() override;

    int GetItemKind() override { return 3; }
    void OnViewportVisibilityChanged(bool visible) override;
    bool IsSendFailed() override;
    bool HasLocalFile() override;
    void SetKeyboardNavigable(bool navigable) override;
    void ResendMessage() override;
    SIZE MeasureBody() override;

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // Shows the message's picture: `picturePath` when it is on disk (or
    // `forcePresent`), else the thumbnail while a fetch failed; the display
    // state follows (16 present, 14 waiting, unchanged with a thumbnail).
    void SetImageData(const Text& thumbnailPath, const Text& messageId, const Text& picturePath, bool forcePresent);
    // The picture of a message arrived: false when it is not this row's
    // message or nothing could be shown. Leaves the display state alone.
    bool OnImageDownloaded(const Text& messageId, const Text& thumbnailPath, const Text& picturePath,
                           bool forcePresent);
    // The display state (what UpdateDisplay shows).
    void SetDisplayState(int state) { displayState_ = state; }
    int GetDisplayState() const { return displayState_; }
    // 2 when the picture is present locally, else 9.
    void SetDisplayStateByPresence();
    void UpdateDisplay();
    // The percentage of the picture fetched (kept within 0..100).
    void SetProgress(int percent);
    int GetProgress() const { return progress_; }
    bool IsPresentLocally() const { return present_ != 0; }
    int GetPictureKind() const { return pictureKind_; }
    // Asks the session for the picture once per row while it is not on disk.
    void RequestPictureOnce();
    bool WasPictureRequested() const { return pictureRequested_ != 0; }

    // Makes the small JPEG an end-to-end resend carries: the picture itself
    // below 15360 bytes, else a copy in the session's folder shrunk until it
    // is. False, with no payload, when none can be made. The copy is removed
    // by DiscardResendPayload.
    bool PrepareResendPayload();
    const std::vector<uint8_t>& GetResendPayload() const { return resendBuffer_; }
    void DiscardResendPayload();

    // The missing-file bubble (null before it is found).
    DuiLib::CControlUI* GetMissingBubble() const { return missingBubble_; }

protected:
    void BuildRowBody() override;
    void OnNearViewportChanged(bool nearView) override;

private:
    bool OnContainerNotify(void* param);
    bool OnImageNotify(void* param);
    bool OnLoadFailEvent(void* param);
    // A click on the picture or the failure panel: fetch or open.
    void OpenOrFetch();
    void HideLoadingMask();
    bool ShowStill(const Text& path);
    void OnDecodeFailed();
    void UpdateMissingBubble();
    SIZE MeasureMissingLabel(int width);
    // The picture's height limit on the screen that holds the window.
    int ScreenHeightLimitHere();
    bool HasAllDisplayParts() const;
    // The display state of a picture that cannot be shown.
    int NotShownState(bool shouldBeThere) const;
    IHostMessage* FindHostMessage();

    DuiLib::CControlUI* missingBubble_ = nullptr;
    DuiLib::CLabelUI* missingLabel_ = nullptr;
    IImageMessageItemSink* sink_;  // borrowed
    uint8_t present_ = 0;
    int progress_ = 0;
    int displayState_ = TransferState::WaitingForPicture;
    int pictureKind_ = 1;
    uint32_t pictureRequested_ = 0;
    std::vector<uint8_t> resendBuffer_;
    Text resendCopyPath_;
    bool initialised_ = false;
};
