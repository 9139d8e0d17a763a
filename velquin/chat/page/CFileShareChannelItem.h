#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "UIlib.h"

// One conversation of the file-share channel menu: the conversation's name
// (whole in a tooltip when the label cuts it) and a remove button. The name
// turns white while the row is hovered or selected.
class CFileShareChannelItem : public DuiLib::CListContainerElementUI {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 423;
    static constexpr int kHeight = 30;
    enum ColorBits : uint32_t { kHovered = 1, kSelected = 2 };

    // Builds the row's controls from its layout with `manager`.
    explicit CFileShareChannelItem(DuiLib::CPaintManagerUI* manager);

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;

    // The name shown and the conversation the row stands for.
    void SetName(const WideText& name);
    void SetSessionId(const WideText& sessionId) { sessionId_ = sessionId; }
    const WideText& GetSessionId() const { return sessionId_; }
    // The remove button shows for a conversation the file may be removed from.
    void SetRemovable(bool removable);
    // Sets or clears a bit of the colour state and recolours the name.
    void SetColorBit(uint32_t bit, bool on);
    uint32_t GetColorState() const { return colorState_; }

    DuiLib::CLabelUI* GetNameLabel() const { return nameLabel_; }
    DuiLib::CButtonUI* GetRemoveButton() const { return removeButton_; }

private:
    void UpdateNameTooltip();

    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CButtonUI* removeButton_ = nullptr;
    WideText name_;
    WideText sessionId_;
    bool removable_ = false;
    uint32_t colorState_ = 0;
    DWORD nameColor_ = 0;
};
