#pragma once
#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/TemplateTextRun.h"

// The messenger back end's parsed app-template messages (chat message type
// 14) and the common-app service that hands them out and takes the user's
// actions on them. Every object stays the host's: the module keeps a
// pointer only for one sequence of calls and never deletes one. Getters
// that answer int give non-zero on success; object getters may give null.
// Element objects are told apart with a dynamic_cast from
// IMessageTemplateBase to the element's interface.
namespace ns_qumo_messager {

using TemplateText = Cmm::CStringT<wchar_t>;

// The runs of a parsed rich-text line, as the back end writes them.
using TemplateTextRuns = std::vector<::TemplateTextRun>;

// IMessageTemplateBase::GetType. Any other value: not a plain element (a
// sub-body when it casts to IMessageTemplateSubBody).
enum TemplateElementType {
    kTemplateTypeMessage = 1,
    kTemplateTypeSelect = 2,
    kTemplateTypeFields = 3,
    kTemplateTypeAttachments = 4,
    kTemplateTypeActions = 5,
};

class IMessageTemplateStyle {
public:
    virtual ~IMessageTemplateStyle() = default;
    // "#" and six hexadecimal digits (red, green, blue).
    virtual int GetColor(TemplateText& color) = 0;
    virtual int GetBold(int& bold) = 0;
    virtual int GetItalic(int& italic) = 0;
};

// A styled text of an attachment's file (name, description).
class IMessageTemplateText {
public:
    virtual ~IMessageTemplateText() = default;
    virtual int GetText(TemplateText& text) = 0;
    virtual IMessageTemplateStyle* GetStyle() = 0;
};

class IMessageTemplateFile {
public:
    virtual ~IMessageTemplateFile() = default;
    virtual IMessageTemplateText* GetName() = 0;
    virtual IMessageTemplateText* GetDescription() = 0;
};

class IMessageTemplateBase {
public:
    virtual ~IMessageTemplateBase() = default;
    virtual int GetType() = 0;
    // Shown instead of an element this client cannot render.
    virtual int GetFallbackText(TemplateText& text) = 0;
    virtual int IsSupported() = 0;
};
using TemplateElementList = std::vector<IMessageTemplateBase*>;

// A card section: elements, an optional footer and its own side-bar colour.
class IMessageTemplateSubBody : public IMessageTemplateBase {
public:
    // Replaces `color` when the sub-body has a colour of its own.
    virtual int GetSideBarColor(TemplateText& color) = 0;
    virtual int GetFooterText(TemplateText& text) = 0;
    virtual int GetFooterIconUrl(TemplateText& url) = 0;
    // Milliseconds since 1970-01-01 UTC; 0 or less: no time.
    virtual int GetFooterTime(int64_t& time) = 0;
    virtual int GetElements(TemplateElementList& elements) = 0;
    virtual int ParseFooterMarkdown(TemplateTextRuns& runs) = 0;
    virtual int GetFooterFallbackText(TemplateText& text) = 0;
    virtual int IsFooterSupported() = 0;
};

// Type 1: a text, optionally a link, optionally editable in place.
class IMessageTemplateMessage : public IMessageTemplateBase {
public:
    virtual int GetText(TemplateText& text) = 0;
    virtual int GetElementId(TemplateText& id) = 0;
    virtual IMessageTemplateStyle* GetStyle() = 0;
    virtual int GetLink(TemplateText& url) = 0;
    virtual int IsEditable(int& editable) = 0;
    virtual int ParseMarkdown(TemplateTextRuns& runs) = 0;
};

// One key and value of a fields element.
class IMessageTemplateField {
public:
    virtual ~IMessageTemplateField() = default;
    // A short field may share a row with other short fields.
    virtual int IsShort(int& isShort) = 0;
    virtual int GetKey(TemplateText& key) = 0;
    virtual int GetValue(TemplateText& value) = 0;
    // The value is highlighted when it is the signed-in user's id.
    virtual int IsMentionHighlight(int& highlight) = 0;
    virtual IMessageTemplateStyle* GetStyle() = 0;
    virtual int GetLink(TemplateText& url) = 0;
    virtual int IsEditable(int& editable) = 0;
    virtual int ParseMarkdown(TemplateTextRuns& runs) = 0;
};

// Type 3.
class IMessageTemplateFields : public IMessageTemplateBase {
public:
    virtual int GetElementId(TemplateText& id) = 0;
    virtual int GetFields(std::vector<IMessageTemplateField*>& fields) = 0;
};

struct TemplateSelectOption {
    TemplateText text;
    TemplateText value;
};
using TemplateSelectOptions = std::vector<TemplateSelectOption>;

// Where a select's options come from.
enum TemplateSelectSource {
    kSelectSourceMembers = 0,   // the conversation's members, loaded on first open
    kSelectSourceChannels = 1,  // the user's channels, loaded on first open
    kSelectSourceStatic = 2,    // the groups the element lists
};

struct TemplateSelectOptionGroup {
    TemplateText name;  // not shown
    TemplateSelectOptions options;
};

struct TemplateSelectOptionSet {
    std::vector<TemplateSelectOptionGroup> groups;
    int source = kSelectSourceStatic;
};

// Type 2: a drop-down whose choice is submitted to the app.
class IMessageTemplateSelect : public IMessageTemplateBase {
public:
    virtual int GetTitle(TemplateText& title) = 0;
    virtual IMessageTemplateStyle* GetTitleStyle() = 0;
    virtual int GetOptions(TemplateSelectOptionSet& options) = 0;
    virtual int GetSelectedOptions(TemplateSelectOptions& selected) = 0;
    virtual int GetElementId(TemplateText& id) = 0;
};

// Type 4: one attachment card.
class IMessageTemplateAttachments : public IMessageTemplateBase {
public:
    virtual int GetUrl(TemplateText& url) = 0;
    virtual int GetPreviewUrl(TemplateText& url) = 0;
    // Without the dot.
    virtual int GetExtension(TemplateText& extension) = 0;
    virtual int GetFileSize(int64_t& bytes) = 0;
    virtual IMessageTemplateFile* GetFile() = 0;
};

// One button of an actions element.
class IMessageTemplateAction {
public:
    virtual ~IMessageTemplateAction() = default;
    virtual int GetText(TemplateText& label) = 0;
    virtual int GetValue(TemplateText& value) = 0;
    // 1 primary, 2 danger, 3 disabled, anything else default.
    virtual int GetStyle() = 0;
};

// Type 5.
class IMessageTemplateActions : public IMessageTemplateBase {
public:
    virtual int GetLimit(int& limit) = 0;
    virtual int GetElementId(TemplateText& id) = 0;
    virtual int GetActions(std::vector<IMessageTemplateAction*>& actions) = 0;
};

// The second head line (it has no sub-head of its own).
class IMessageTemplateSubHead {
public:
    virtual ~IMessageTemplateSubHead() = default;
    // `text` arrives pre-filled with "Empty content!".
    virtual int GetMarkdownText(TemplateText& text) = 0;
    virtual IMessageTemplateStyle* GetStyle() = 0;
    virtual int ParseMarkdown(TemplateTextRuns& runs) = 0;
    virtual int GetText(TemplateText& text) = 0;
    virtual int IsMarkdown() = 0;
};

class IMessageTemplateHead {
public:
    virtual ~IMessageTemplateHead() = default;
    virtual int GetMarkdownText(TemplateText& text) = 0;
    virtual IMessageTemplateStyle* GetStyle() = 0;
    virtual IMessageTemplateSubHead* GetSubHead() = 0;
    virtual int ParseMarkdown(TemplateTextRuns& runs) = 0;
    virtual int GetText(TemplateText& text) = 0;
    virtual int IsMarkdown() = 0;
};

class IMessageTemplateBody {
public:
    virtual ~IMessageTemplateBody() = default;
    virtual int GetElements(TemplateElementList& elements) = 0;
};

class IMessageTemplateSideBar {
public:
    virtual ~IMessageTemplateSideBar() = default;
    // Non-zero: every sub-body draws its own bar; zero: one for the body.
    virtual int IsPerSubBody() = 0;
    virtual int GetColor(TemplateText& color) = 0;
};

class IMessageTemplate {
public:
    virtual ~IMessageTemplate() = default;
    virtual IMessageTemplateHead* GetHead() = 0;
    virtual IMessageTemplateBody* GetBody() = 0;
    // Non-zero when this client cannot show the template.
    virtual int NeedsNewerClient() = 0;
    virtual IMessageTemplateSideBar* GetSideBar() = 0;
};

// A select choice handed to the app; the service fills `requestId`.
struct TemplateSelectRequest {
    TemplateText sessionId;
    TemplateText messageId;
    TemplateText elementId;
    TemplateText requestId;
    TemplateSelectOptions options;  // the chosen option
};

// A button action handed to the app.
struct TemplateActionRequest {
    TemplateText sessionId;
    TemplateText messageId;
    TemplateText elementId;
    TemplateText label;
    TemplateText value;
    TemplateText spare;  // empty
};

// The back end's answer to a select submission, the data of the template
// callback's select event (its value: non-zero on success).
struct TemplateSelectAnswer {
    TemplateText sessionId;
    TemplateText messageId;
    TemplateText elementId;
    TemplateText requestId;
    TemplateSelectOptions selected;  // the selection the back end now holds
};

// The back end's answer to an in-place edit, the data of the template
// callback's field events (its value: non-zero on success). The key is
// empty for a message element.
struct TemplateFieldAnswer {
    TemplateText sessionId;
    TemplateText messageId;
    TemplateText elementId;
    TemplateText key;
    TemplateText value;
};

// The message whose template changed or went, the data of the template
// callback's refresh and remove events.
struct TemplateMessageKey {
    TemplateText sessionId;
    TemplateText messageId;
};

class ICommonAppService {
public:
    virtual ~ICommonAppService() = default;
    // The parsed template of a message, or null.
    virtual IMessageTemplate* GetMessageTemplate(const TemplateText& sessionId, const TemplateText& messageId) = 0;
    // Non-zero when accepted; fills `request.requestId`. The answer comes
    // later as the template callback's select event.
    virtual int SubmitSelectAction(TemplateSelectRequest& request) = 0;
    virtual int SubmitButtonAction(const TemplateActionRequest& request) = 0;
};

}  // namespace ns_qumo_messager
