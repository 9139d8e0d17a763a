#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/IMessageTemplate.h"

struct HostSampleData;
class HostChatServices;

// The host's app-template service. A message's template is read from the
// JSON text the sample data keeps for its message id (HostSampleData::
// appTemplates) into objects the module tells apart with dynamic_cast; a
// template stays alive until the service goes or SetTemplate replaces it.
//
// Template JSON: {"needsNewerClient", "head", "sideBar", "body": [element]}.
// A head {"text", "markdown", "markdownText", "runs", "style", "subHead"};
// a style {"color", "bold", "italic"}; a side bar {"perSubBody", "color"}.
// An element {"type", "supported", "fallback", ...}; type 1 message
// {"text", "elementId", "style", "link", "editable", "runs"}; 2 select
// {"title", "titleStyle", "source", "groups": [{"name", "options"}],
// "selected", "elementId"}; 3 fields {"elementId", "fields": [{"key",
// "value", "short", "mention", "style", "link", "editable", "runs"}]};
// 4 attachment {"url", "previewUrl", "extension", "size", "file": {"name",
// "description"}}; 5 actions {"limit", "elementId", "actions": [{"text",
// "value", "style"}]}; type 0 a sub-body {"sideBarColor", "footer": {"text",
// "iconUrl", "time", "runs", "fallback", "supported"}, "elements"}. A JSON
// null in a list is a null element. Any object may list in "fail" the names
// of its getters that answer 0, and in "null" those that answer null (the
// template's "fail" may name "Body.GetElements").
class HostAppTemplates : public ns_qumo_messager::ICommonAppService {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `log`, `data` and `chat` are not owned and must outlive the service.
    HostAppTemplates(HostCallLog* log, const HostSampleData* data, HostChatServices* chat);
    ~HostAppTemplates() override;

    // ICommonAppService; each call is recorded ("CommonApp.<operation>").
    ns_qumo_messager::IMessageTemplate* GetMessageTemplate(const Text& sessionId, const Text& messageId) override;
    int SubmitSelectAction(ns_qumo_messager::TemplateSelectRequest& request) override;
    int SubmitButtonAction(const ns_qumo_messager::TemplateActionRequest& request) override;

    // Control and inspection.
    // Gives a message the template of `json` (replacing the sample's).
    void SetTemplate(const Text& messageId, const std::string& json);
    // Whether submissions are accepted (1, the default) or refused (0).
    int acceptSelect = 1;
    int acceptButton = 1;
    const std::vector<ns_qumo_messager::TemplateSelectRequest>& SelectRequests() const { return m_selects; }
    const std::vector<ns_qumo_messager::TemplateActionRequest>& ButtonRequests() const { return m_buttons; }
    // Answers the select submission `requestId` through the module's
    // template callback (its select event, value `success`): the selection
    // becomes the submitted option on success. False when no such request
    // is pending or the module registered no callback.
    bool AnswerSelect(const Text& requestId, bool success);
    // Answers an in-place edit of element `elementId` (with `key` for a
    // field, empty for a message element) through the callback's field
    // events. False without a callback.
    bool AnswerFieldEdit(const Text& sessionId, const Text& messageId, const Text& elementId, const Text& key,
                         const Text& value, bool success);

    // The message's template changed (`json` replaces it) or went: the
    // callback's refresh or remove event. False without a callback.
    bool ChangeTemplate(const Text& sessionId, const Text& messageId, const std::string& json);
    bool RemoveTemplate(const Text& sessionId, const Text& messageId);

    class Template;  // the objects, in HostAppTemplates.cpp

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    HostChatServices* m_chat;
    std::map<Text, std::unique_ptr<Template>> m_templates;  // by message id
    std::map<Text, std::string> m_overrides;                // SetTemplate's, by message id
    std::vector<ns_qumo_messager::TemplateSelectRequest> m_selects;
    std::vector<ns_qumo_messager::TemplateActionRequest> m_buttons;
    int m_nextRequest = 1;
};
