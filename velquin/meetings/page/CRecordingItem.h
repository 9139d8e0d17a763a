#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"
#include "list/CCustomizeHoverListContainerElementUI.h"

class CMeetingsPageEventHandler;
class IMenuItemSink;
class IHVRecordingItem;

// One row of the recordings list (layout 354, at least 84 high): topic,
// start time, an open button and, for local recordings, a "more" button
// with the play, audio and delete commands. UI thread only.
class CRecordingItem : public CCustomizeHoverListContainerElementUI,
                       public DuiLib::IAccListItemContainerImpl {
public:
    static constexpr int kLayout = 354;
    static constexpr int kMinHeight = 84;

    CRecordingItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback, IMenuItemSink* sink,
                   CMeetingsPageEventHandler* handler);
    ~CRecordingItem() override;

    void DoInit() override;
    void HoverItem(bool hover) override;
    // The row's name for screen readers (the accessibility interface): its
    // accessible text, composed afresh.
    LPVOID GetInterface(LPCTSTR pstrName) override;
    DuiLib::CDuiString GetAccDisplayName() override;

    // Fills the row once from a recording of the meeting service; a null
    // recording leaves the defaults.
    void SetRecording(IHVRecordingItem* recording);
    void UpdateState();
    void UpdateHeight();
    Cmm::CStringT<wchar_t> GetAccessibleText();
    // The commands of the "more" menu: 29 or 30, then 31 with audio, then 32.
    std::vector<int> GetMenuCommands() const;
    void Detach() {
        sink_ = nullptr;
        handler_ = nullptr;
    }

    bool IsCloud() const { return cloud_; }
    int64_t GetRecordingId() const { return recordingId_; }
    const Cmm::CStringT<wchar_t>& GetIdText() const { return idText_; }
    const Cmm::CStringT<wchar_t>& GetLocation() const { return location_; }
    DuiLib::CLabelUI* GetTopicLabel() const { return topic_; }
    DuiLib::CLabelUI* GetTimeLabel() const { return time_; }
    DuiLib::CButtonUI* GetOpenButton() const { return open_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }

    // "%a, %b %d, %Y %I:%M %p" of `start` (local time), each part offered to
    // the customization layer first.
    static Cmm::CStringT<wchar_t> FormatStartTime(int64_t start);

private:
    void FindControls();
    bool OnButtonNotify(void* param);
    bool OnLabelSize(void* param);
    void ApplyButtons();

    CMeetingsPageEventHandler* handler_;
    IMenuItemSink* sink_;
    Cmm::CStringT<wchar_t> accessibleText_;
    bool cloud_ = false;
    bool playEntry_ = false;
    bool audio_ = false;
    int64_t recordingId_ = -1;
    int64_t secondId_ = 0;
    Cmm::CStringT<wchar_t> idText_;
    Cmm::CStringT<wchar_t> location_;
    DuiLib::CControlUI* container_ = nullptr;
    DuiLib::CControlUI* buttons_ = nullptr;
    DuiLib::CContainerUI* labels_ = nullptr;
    DuiLib::CLabelUI* topic_ = nullptr;
    DuiLib::CLabelUI* time_ = nullptr;
    DuiLib::CButtonUI* open_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DWORD colours_[2] = {};
    bool found_ = false;
};
