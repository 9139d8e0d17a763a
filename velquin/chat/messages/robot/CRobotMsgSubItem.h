#pragma once

#include <map>
#include <utility>

#include "UIlib.h"
#include "chat/messages/robot/RobotRichText.h"
#include "images/TPictureData.h"
#include "menu/IDrawMenu.h"

class CRobotMsgItemUI;
class TiXmlElement;
struct DownloadInfo;

// The card of a robot message (layout 751; the template cards use 752-754):
// an icon and title line, a summary, the main text ("desc"), a footer line
// ("tags") and the action buttons, two inline at most; further actions go
// to the shared "..." menu. Lives in its row's "subcontainer". UI thread
// only.
class CRobotMsgSubItem : public DuiLib::CVerticalLayoutUI, public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout `layout` into the card with `manager` and `callback`.
    // `owner` (the row, not owned) gives the session, the robot and the
    // action context; it outlives the card.
    CRobotMsgSubItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                     CRobotMsgItemUI* owner, UINT layout = 751);
    ~CRobotMsgSubItem() override;

    // Loads the sections of the robot document's root; false for a null root.
    virtual bool LoadFromXml(const TiXmlElement* root);
    virtual bool ParseParts(const TiXmlElement* root);
    // Each section goes to its label when its text is not empty; a repeated
    // section overwrites the earlier one.
    virtual void SetTitle(const TiXmlElement* title);
    virtual void SetSummary(const TiXmlElement* summary);
    virtual void SetBody(const TiXmlElement* body);
    // False without the action area or a paint manager.
    virtual bool SetActions(const TiXmlElement* actions);
    // Shows the picture at `path` as the icon, at most 23 high with its
    // aspect kept; false without the icon control, a paint manager or a
    // readable picture.
    virtual bool SetIconImage(const Text& path);

    void DoInit() override;
    // Between 345 and 575 wide; the labels wrap at the body's inner width
    // less 75 (DPI-scaled).
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    // IDrawMenuSink: a chosen "..." entry runs its action.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    static RobotRichText ConvertRichText(const TiXmlElement* element, const Text& fontId, const Text& defaultColour,
                                         unsigned budget) {
        return ConvertRobotRichText(element, fontId, defaultColour, budget);
    }
    // Parses and runs one action (RobotActions.h); nothing for an action off
    // the grammar or without the session host, service or messenger it needs.
    void ExecuteAction(const Text& action);
    // Opens the "..." menu with the overflow entries under `anchor` (at the
    // pointer without one).
    void ShowOverflowMenu(DuiLib::CControlUI* anchor);

    // The words of "desc" and "tags" (their text without markup), each
    // followed by CR LF.
    Text GetPlainText();
    void SetKeyboardNavigable(bool navigable);

    // What the card shows and holds, for the row and for tests.
    DuiLib::CLabelUI* GetTitleLabel() const { return title_; }
    DuiLib::CLabelUI* GetSummaryLabel() const { return summary_; }
    DuiLib::CLabelUI* GetDescLabel() const { return desc_; }
    DuiLib::CLabelUI* GetTagsLabel() const { return tags_; }
    DuiLib::CControlUI* GetIconControl() const { return icon_; }
    DuiLib::CContainerUI* GetActionArea() const { return actionArea_; }
    const std::map<DuiLib::CControlUI*, Text>& GetButtonActions() const { return buttonActions_; }
    const std::map<int, std::pair<Text, Text>>& GetOverflowEntries() const { return overflow_; }
    const Text& GetPendingIconUrl() const { return pendingIconUrl_; }
    const TPictureData& GetIconPicture() const { return iconPicture_; }
    bool HoldsOverflowMenu() const { return holdsMenu_; }

    // The download manager's callback for the icon (context: the card).
    static void OnIconDownloaded(void* context, const Text& path, const DownloadInfo& info, const Text& url,
                                 const Text& requestId);

private:
    void FindNamedControls();
    bool OnLabelNotify(void* param);
    bool OnActionButtonNotify(void* param);
    // Puts a converted section on its label (unless its text is empty).
    void ShowSection(DuiLib::CLabelUI* label, const RobotRichText& text);
    void RequestIcon(const Text& url);
    void AddFooters(const TiXmlElement* body);
    // A new button in the action area, with the class defaults and the
    // notify handler; null when it could not be added.
    DuiLib::CButtonUI* AddActionButton(const Text& text);
    int LabelHeightAt(DuiLib::CLabelUI* label, int width);
    void SendActionText(int mode, const Text& text);
    void CopyActionText(int mode, const Text& text);
    void SendHttpAction(bool post, const Text& url);

    CRobotMsgItemUI* owner_;
    DuiLib::CControlUI* subBody_ = nullptr;
    DuiLib::CControlUI* titleArea_ = nullptr;
    DuiLib::CControlUI* icon_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CContainerUI* bodyArea_ = nullptr;
    DuiLib::CLabelUI* summary_ = nullptr;
    DuiLib::CLabelUI* desc_ = nullptr;
    DuiLib::CLabelUI* tags_ = nullptr;
    DuiLib::CContainerUI* actionArea_ = nullptr;
    std::map<DuiLib::CControlUI*, Text> buttonActions_;
    std::map<int, std::pair<Text, Text>> overflow_;
    Text pendingIconUrl_;
    Text iconRequestId_;
    TPictureData iconPicture_;
    bool holdsMenu_ = false;
    bool labelsHooked_ = false;
    int inlineButtons_ = 0;
    DuiLib::CPaintManagerUI* builderManager_;
    // What "desc" and "tags" show, without markup (for the accessible text).
    Text descPlain_;
    Text tagsPlain_;
};
