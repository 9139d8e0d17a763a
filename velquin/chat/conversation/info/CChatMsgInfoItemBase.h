#pragma once

#include <cstdint>

#include "UIlib.h"

// Section kinds of the info side panel, in the order the panel shows them.
enum ChatInfoSectionKind : int32_t {
    kInfoAddMembers = 1,
    kInfoProfile = 2,
    kInfoDescription = 3,
    kInfoMembers = 4,
    kInfoImages = 5,
    kInfoFiles = 6,
    kInfoStarred = 7,
    kInfoNotifications = 8,
    kInfoMoreOptions = 9,
};

// What a row of the info side panel is.
enum ChatInfoRowType : int32_t {
    kInfoRowHeader = 0,  // also the add-members row
    kInfoRowProfile = 1,
    kInfoRowMember = 3,
    kInfoRowImageWall = 4,
    kInfoRowFile = 5,
    kInfoRowStarred = 6,
    kInfoRowNotifications = 7,
    kInfoRowMoreOption = 8,
    kInfoRowEmpty = 9,
    kInfoRowLoading = 10,
    kInfoRowViewAll = 11,
    kInfoRowBottomLine = 12,
    kInfoRowOlderImages = 13,
    kInfoRowOlderFiles = 14,
    kInfoRowDescription = 15,
};

// Every row of the info side panel: it carries the kind of its section and
// its row type, and can take the keyboard focus. The rows' looks come with
// the conversation view; here a row is an empty container. UI thread only.
class CChatMsgInfoItemBase : public DuiLib::CContainerUI {
public:
    CChatMsgInfoItemBase() = default;
    ~CChatMsgInfoItemBase() override = default;

    void SetSectionKind(int32_t kind) { sectionKind_ = kind; }
    int32_t GetSectionKind() const { return sectionKind_; }
    void SetRowType(int32_t type) { rowType_ = type; }
    int32_t GetRowType() const { return rowType_; }

    // Takes the keyboard focus (a later focus elsewhere clears it through
    // the panel).
    virtual void TakeFocus() { focused_ = true; }
    virtual void DropFocus() { focused_ = false; }
    // Whether the row or one of its controls holds the focus.
    virtual bool HasFocusInside() const { return focused_; }

private:
    int32_t sectionKind_ = 0;
    int32_t rowType_ = 0;
    bool focused_ = false;
};
