// The host's app-template service: templates read from JSON into objects.
#include "host/HostAppTemplates.h"

#include <json/json.h>

#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "HostFieldReader.h"
#include "HostSampleChat.h"
#include "host/HostApp.h"
#include "host/HostSampleData.h"
#include "host/HostServiceObjects.h"
#include "host/HostSinks.h"
#include "sinks/ChatHostSinks.h"

using namespace ns_qumo_messager;
using Text = HostAppTemplates::Text;

namespace {

Text TextOf(const Json::Value& v, const char* key) {
    const Json::Value& f = v.isObject() ? v[key] : Json::Value::nullSingleton();
    return f.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(f.asCString())) : Text();
}
int IntOf(const Json::Value& v, const char* key, int fallback = 0) {
    const Json::Value& f = v.isObject() ? v[key] : Json::Value::nullSingleton();
    return f.isInt() ? f.asInt() : (f.isBool() ? (f.asBool() ? 1 : 0) : fallback);
}
int64_t Int64Of(const Json::Value& v, const char* key) {
    const Json::Value& f = v.isObject() ? v[key] : Json::Value::nullSingleton();
    return f.isInt64() ? f.asInt64() : 0;
}
bool Listed(const Json::Value& v, const char* list, const char* name) {
    const Json::Value& l = v.isObject() ? v[list] : Json::Value::nullSingleton();
    for (Json::ArrayIndex i = 0; l.isArray() && i < l.size(); ++i)
        if (l[i].isString() && l[i].asString() == name) return true;
    return false;
}

// What every object shares: its JSON and the getters it fails or nulls.
class Node {
public:
    explicit Node(const Json::Value& json) : json_(json) {}
    virtual ~Node() = default;

protected:
    bool Fails(const char* getter) const { return Listed(json_, "fail", getter); }
    bool Nulls(const char* getter) const { return Listed(json_, "null", getter); }
    // A text getter: `out` takes the field unless the getter fails.
    int GetText(const char* getter, const char* key, Text& out) const {
        if (Fails(getter)) return 0;
        out = TextOf(json_, key);
        return 1;
    }
    int GetInt(const char* getter, const char* key, int& out, int fallback = 0) const {
        if (Fails(getter)) return 0;
        out = IntOf(json_, key, fallback);
        return 1;
    }
    int GetRuns(const char* getter, const char* key, TemplateTextRuns& out) const;

    Json::Value json_;
};

int Node::GetRuns(const char* getter, const char* key, TemplateTextRuns& out) const {
    const Json::Value& runs = json_[key];
    if (Fails(getter) || !runs.isArray() || runs.empty()) return 0;
    for (const Json::Value& r : runs) {
        TemplateTextRun run;
        run.text = TextOf(r, "text");
        run.url = TextOf(r, "url");
        run.phone = TextOf(r, "phone");
        run.email = TextOf(r, "email");
        run.mentionId = TextOf(r, "mentionId");
        run.userId = TextOf(r, "userId");
        run.imageUrl = TextOf(r, "imageUrl");
        run.imageText = TextOf(r, "imageText");
        run.italic = IntOf(r, "italic");
        run.bold = IntOf(r, "bold");
        run.strikethrough = IntOf(r, "strikethrough");
        run.code = IntOf(r, "code");
        run.quote = IntOf(r, "quote");
        run.atAll = IntOf(r, "atAll");
        run.continuation = IntOf(r, "continuation");
        out.push_back(run);
    }
    return 1;
}

class Style : public Node, public IMessageTemplateStyle {
public:
    using Node::Node;
    int GetColor(Text& color) override { return GetText("GetColor", "color", color); }
    int GetBold(int& bold) override { return GetInt("GetBold", "bold", bold); }
    int GetItalic(int& italic) override { return GetInt("GetItalic", "italic", italic); }
};

// Owns the style of the object it belongs to, when the JSON gives one.
class Styled : public Node {
public:
    Styled(const Json::Value& json, const char* key)
        : Node(json), style_(json[key].isObject() ? new Style(json[key]) : nullptr), key_(key) {}

protected:
    IMessageTemplateStyle* StyleOf(const char* getter) const { return Nulls(getter) ? nullptr : style_.get(); }

    std::unique_ptr<Style> style_;
    const char* key_;
};

class TextObject : public Styled, public IMessageTemplateText {
public:
    explicit TextObject(const Json::Value& json) : Styled(json, "style") {}
    int GetText(Text& text) override { return Node::GetText("GetText", "text", text); }
    IMessageTemplateStyle* GetStyle() override { return StyleOf("GetStyle"); }
};

class FileObject : public Node, public IMessageTemplateFile {
public:
    explicit FileObject(const Json::Value& json)
        : Node(json),
          name_(json["name"].isObject() ? new TextObject(json["name"]) : nullptr),
          description_(json["description"].isObject() ? new TextObject(json["description"]) : nullptr) {}
    IMessageTemplateText* GetName() override { return name_.get(); }
    IMessageTemplateText* GetDescription() override { return description_.get(); }

private:
    std::unique_ptr<TextObject> name_, description_;
};

// Makes the element of `json` (null for a JSON null or an unknown shape).
IMessageTemplateBase* MakeElement(const Json::Value& json);

// The base operations every element answers from its JSON.
template <typename Interface>
class Element : public Styled, public Interface {
public:
    explicit Element(const Json::Value& json, const char* styleKey = "style") : Styled(json, styleKey) {}
    int GetType() override { return IntOf(json_, "type"); }
    int GetFallbackText(Text& text) override { return Node::GetText("GetFallbackText", "fallback", text); }
    int IsSupported() override { return IntOf(json_, "supported", 1); }
};

class ElementList {
public:
    explicit ElementList(const Json::Value& list) {
        for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i)
            items_.emplace_back(list[i].isNull() ? nullptr : MakeElement(list[i]));
    }
    void Fill(TemplateElementList& out) const {
        for (const auto& item : items_) out.push_back(item.get());
    }

private:
    std::vector<std::unique_ptr<IMessageTemplateBase>> items_;
};

class MessageElement : public Element<IMessageTemplateMessage> {
public:
    using Element::Element;
    int GetText(Text& text) override { return Node::GetText("GetText", "text", text); }
    int GetElementId(Text& id) override { return Node::GetText("GetElementId", "elementId", id); }
    IMessageTemplateStyle* GetStyle() override { return StyleOf("GetStyle"); }
    int GetLink(Text& url) override { return Node::GetText("GetLink", "link", url); }
    int IsEditable(int& editable) override { return GetInt("IsEditable", "editable", editable); }
    int ParseMarkdown(TemplateTextRuns& runs) override { return GetRuns("ParseMarkdown", "runs", runs); }
};

class Field : public Styled, public IMessageTemplateField {
public:
    explicit Field(const Json::Value& json) : Styled(json, "style") {}
    int IsShort(int& isShort) override { return GetInt("IsShort", "short", isShort); }
    int GetKey(Text& key) override { return GetText("GetKey", "key", key); }
    int GetValue(Text& value) override { return GetText("GetValue", "value", value); }
    int IsMentionHighlight(int& highlight) override { return GetInt("IsMentionHighlight", "mention", highlight); }
    IMessageTemplateStyle* GetStyle() override { return StyleOf("GetStyle"); }
    int GetLink(Text& url) override { return GetText("GetLink", "link", url); }
    int IsEditable(int& editable) override { return GetInt("IsEditable", "editable", editable); }
    int ParseMarkdown(TemplateTextRuns& runs) override { return GetRuns("ParseMarkdown", "runs", runs); }
};

class FieldsElement : public Element<IMessageTemplateFields> {
public:
    explicit FieldsElement(const Json::Value& json) : Element(json) {
        const Json::Value& fields = json["fields"];
        for (Json::ArrayIndex i = 0; fields.isArray() && i < fields.size(); ++i)
            fields_.emplace_back(fields[i].isObject() ? new Field(fields[i]) : nullptr);
    }
    int GetElementId(Text& id) override { return Node::GetText("GetElementId", "elementId", id); }
    int GetFields(std::vector<IMessageTemplateField*>& out) override {
        if (Fails("GetFields")) return 0;
        for (const auto& f : fields_) out.push_back(f.get());
        return 1;
    }

private:
    std::vector<std::unique_ptr<Field>> fields_;
};

TemplateSelectOptions OptionsOf(const Json::Value& list) {
    TemplateSelectOptions out;
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i)
        out.push_back({TextOf(list[i], "text"), TextOf(list[i], "value")});
    return out;
}

class SelectElement : public Element<IMessageTemplateSelect> {
public:
    explicit SelectElement(const Json::Value& json) : Element(json, "titleStyle"), selected_(OptionsOf(json["selected"])) {}
    int GetTitle(Text& title) override { return Node::GetText("GetTitle", "title", title); }
    IMessageTemplateStyle* GetTitleStyle() override { return StyleOf("GetTitleStyle"); }
    int GetOptions(TemplateSelectOptionSet& out) override {
        if (Fails("GetOptions")) return 0;
        const Json::Value& groups = json_["groups"];
        for (Json::ArrayIndex i = 0; groups.isArray() && i < groups.size(); ++i)
            out.groups.push_back({TextOf(groups[i], "name"), OptionsOf(groups[i]["options"])});
        out.source = IntOf(json_, "source", kSelectSourceStatic);
        return 1;
    }
    int GetSelectedOptions(TemplateSelectOptions& out) override {
        if (Fails("GetSelectedOptions")) return 0;
        out = selected_;
        return 1;
    }
    int GetElementId(Text& id) override { return Node::GetText("GetElementId", "elementId", id); }
    // The back end's selection after an accepted submission.
    void SetSelected(const TemplateSelectOptions& selected) { selected_ = selected; }

private:
    TemplateSelectOptions selected_;
};

class AttachmentElement : public Element<IMessageTemplateAttachments> {
public:
    explicit AttachmentElement(const Json::Value& json)
        : Element(json), file_(json["file"].isObject() ? new FileObject(json["file"]) : nullptr) {}
    int GetUrl(Text& url) override { return Node::GetText("GetUrl", "url", url); }
    int GetPreviewUrl(Text& url) override { return Node::GetText("GetPreviewUrl", "previewUrl", url); }
    int GetExtension(Text& extension) override { return Node::GetText("GetExtension", "extension", extension); }
    int GetFileSize(int64_t& bytes) override {
        if (Fails("GetFileSize") || !json_["size"].isInt64()) return 0;
        bytes = json_["size"].asInt64();
        return 1;
    }
    IMessageTemplateFile* GetFile() override { return file_.get(); }

private:
    std::unique_ptr<FileObject> file_;
};

class Action : public Node, public IMessageTemplateAction {
public:
    using Node::Node;
    int GetText(Text& label) override { return Node::GetText("GetText", "text", label); }
    int GetValue(Text& value) override { return Node::GetText("GetValue", "value", value); }
    int GetStyle() override { return IntOf(json_, "style"); }
};

class ActionsElement : public Element<IMessageTemplateActions> {
public:
    explicit ActionsElement(const Json::Value& json) : Element(json) {
        const Json::Value& actions = json["actions"];
        for (Json::ArrayIndex i = 0; actions.isArray() && i < actions.size(); ++i)
            actions_.emplace_back(actions[i].isObject() ? new Action(actions[i]) : nullptr);
    }
    int GetLimit(int& limit) override {
        if (Fails("GetLimit") || !json_["limit"].isInt()) return 0;
        limit = json_["limit"].asInt();
        return 1;
    }
    int GetElementId(Text& id) override { return Node::GetText("GetElementId", "elementId", id); }
    int GetActions(std::vector<IMessageTemplateAction*>& out) override {
        if (Fails("GetActions")) return 0;
        for (const auto& a : actions_) out.push_back(a.get());
        return 1;
    }

private:
    std::vector<std::unique_ptr<Action>> actions_;
};

class SubBody : public Element<IMessageTemplateSubBody> {
public:
    explicit SubBody(const Json::Value& json) : Element(json), footer_(json["footer"]), elements_(json["elements"]) {}
    int GetSideBarColor(Text& color) override {
        if (Fails("GetSideBarColor") || !json_["sideBarColor"].isString()) return 0;
        color = TextOf(json_, "sideBarColor");
        return 1;
    }
    int GetFooterText(Text& text) override { return FooterText("GetFooterText", "text", text); }
    int GetFooterIconUrl(Text& url) override { return FooterText("GetFooterIconUrl", "iconUrl", url); }
    int GetFooterTime(int64_t& time) override {
        if (Fails("GetFooterTime")) return 0;
        time = Int64Of(footer_, "time");
        return 1;
    }
    int GetElements(TemplateElementList& out) override {
        if (Fails("GetElements")) return 0;
        elements_.Fill(out);
        return 1;
    }
    int ParseFooterMarkdown(TemplateTextRuns& runs) override {
        if (Fails("ParseFooterMarkdown")) return 0;
        return Node(footer_).GetRunsOf("runs", runs);
    }
    int GetFooterFallbackText(Text& text) override { return FooterText("GetFooterFallbackText", "fallback", text); }
    int IsFooterSupported() override { return IntOf(footer_, "supported", 1); }

private:
    int FooterText(const char* getter, const char* key, Text& out) const {
        if (Fails(getter)) return 0;
        out = TextOf(footer_, key);
        return 1;
    }
    // Reads runs of a JSON that is not this object's own.
    struct Node : ::Node {
        using ::Node::Node;
        int GetRunsOf(const char* key, TemplateTextRuns& out) const { return GetRuns("", key, out); }
    };

    Json::Value footer_;
    ElementList elements_;
};

IMessageTemplateBase* MakeElement(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    switch (IntOf(json, "type")) {
    case kTemplateTypeMessage: return new MessageElement(json);
    case kTemplateTypeSelect: return new SelectElement(json);
    case kTemplateTypeFields: return new FieldsElement(json);
    case kTemplateTypeAttachments: return new AttachmentElement(json);
    case kTemplateTypeActions: return new ActionsElement(json);
    default: return new SubBody(json);
    }
}

// A head line, or the sub-head under it.
template <typename Interface>
class HeadLine : public Styled, public Interface {
public:
    explicit HeadLine(const Json::Value& json) : Styled(json, "style") {}
    int GetMarkdownText(Text& text) override {
        if (Fails("GetMarkdownText")) return 0;
        text = json_["markdownText"].isString() ? TextOf(json_, "markdownText") : TextOf(json_, "text");
        return 1;
    }
    IMessageTemplateStyle* GetStyle() override { return StyleOf("GetStyle"); }
    int ParseMarkdown(TemplateTextRuns& runs) override { return GetRuns("ParseMarkdown", "runs", runs); }
    int GetText(Text& text) override { return Node::GetText("GetText", "text", text); }
    int IsMarkdown() override { return IntOf(json_, "markdown"); }
};

class SubHead : public HeadLine<IMessageTemplateSubHead> {
public:
    using HeadLine::HeadLine;
};

class Head : public HeadLine<IMessageTemplateHead> {
public:
    explicit Head(const Json::Value& json)
        : HeadLine(json), subHead_(json["subHead"].isObject() ? new SubHead(json["subHead"]) : nullptr) {}
    IMessageTemplateSubHead* GetSubHead() override { return Nulls("GetSubHead") ? nullptr : subHead_.get(); }

private:
    std::unique_ptr<SubHead> subHead_;
};

// The template's "body" list; the template's "fail" list may name
// "Body.GetElements".
class Body : public IMessageTemplateBody {
public:
    Body(const Json::Value& list, bool fails) : elements_(list), fails_(fails) {}
    int GetElements(TemplateElementList& out) override {
        if (fails_) return 0;
        elements_.Fill(out);
        return 1;
    }

private:
    ElementList elements_;
    bool fails_;
};

class SideBar : public Node, public IMessageTemplateSideBar {
public:
    using Node::Node;
    int IsPerSubBody() override { return IntOf(json_, "perSubBody"); }
    int GetColor(Text& color) override { return GetText("GetColor", "color", color); }
};

SelectElement* FindSelect(const TemplateElementList& elements, const Text& id) {
    for (IMessageTemplateBase* e : elements) {
        if (auto* select = dynamic_cast<SelectElement*>(e)) {
            Text own;
            if (select->GetElementId(own) && own == id) return select;
        } else if (auto* sub = dynamic_cast<IMessageTemplateSubBody*>(e)) {
            TemplateElementList inner;
            sub->GetElements(inner);
            if (SelectElement* found = FindSelect(inner, id)) return found;
        }
    }
    return nullptr;
}

}  // namespace

class HostAppTemplates::Template : public Node, public IMessageTemplate {
public:
    explicit Template(const Json::Value& json)
        : Node(json),
          head_(json["head"].isObject() ? new Head(json["head"]) : nullptr),
          body_(json["body"].isArray() ? new Body(json["body"], Listed(json, "fail", "Body.GetElements")) : nullptr),
          sideBar_(json["sideBar"].isObject() ? new SideBar(json["sideBar"]) : nullptr) {}
    IMessageTemplateHead* GetHead() override { return Nulls("GetHead") ? nullptr : head_.get(); }
    IMessageTemplateBody* GetBody() override { return Nulls("GetBody") ? nullptr : body_.get(); }
    int NeedsNewerClient() override { return IntOf(json_, "needsNewerClient"); }
    IMessageTemplateSideBar* GetSideBar() override { return Nulls("GetSideBar") ? nullptr : sideBar_.get(); }
    SelectElement* FindSelectElement(const Text& id) const {
        TemplateElementList elements;
        if (body_) body_->GetElements(elements);
        return FindSelect(elements, id);
    }

private:
    std::unique_ptr<Head> head_;
    std::unique_ptr<Body> body_;
    std::unique_ptr<SideBar> sideBar_;
};

namespace hostdata {

void ReadAppTemplates(const Json::Value& root, HostSampleData& d) {
    const Json::Value& section = root["appTemplates"];
    if (!section.isObject()) return;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    for (const std::string& id : section.getMemberNames())
        d.appTemplates[Cmm::UTF82W(Cmm::CStringT<char>(id.c_str()))] = Json::writeString(writer, section[id]);
    const Json::Value& files = root["webFiles"];
    for (const std::string& url : files.isObject() ? files.getMemberNames() : std::vector<std::string>())
        if (files[url].isString())
            d.webFiles[Cmm::UTF82W(Cmm::CStringT<char>(url.c_str())).c_str()] =
                Cmm::UTF82W(Cmm::CStringT<char>(files[url].asCString()));
}

}  // namespace hostdata

HostAppTemplates::HostAppTemplates(HostCallLog* log, const HostSampleData* data, HostChatServices* chat)
    : m_log(log), m_data(data), m_chat(chat) {}

HostAppTemplates::~HostAppTemplates() = default;

IMessageTemplate* HostAppTemplates::GetMessageTemplate(const Text& sessionId, const Text& messageId) {
    m_log->Record("CommonApp.GetMessageTemplate", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    auto made = m_templates.find(messageId);
    if (made != m_templates.end()) return made->second.get();
    const std::string* json = nullptr;
    auto own = m_overrides.find(messageId);
    if (own != m_overrides.end()) json = &own->second;
    auto sample = m_data->appTemplates.find(messageId);
    if (!json && sample != m_data->appTemplates.end()) json = &sample->second;
    if (!json) return nullptr;
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
    if (!parser->parse(json->data(), json->data() + json->size(), &root, &errors) || !root.isObject()) return nullptr;
    auto* made_ = new Template(root);
    m_templates[messageId].reset(made_);
    return made_;
}

int HostAppTemplates::SubmitSelectAction(TemplateSelectRequest& request) {
    std::wstring args = std::wstring(request.sessionId.c_str()) + L"," + request.messageId.c_str() + L"," +
                        request.elementId.c_str();
    for (const TemplateSelectOption& o : request.options) args += std::wstring(L",") + o.text.c_str() + L"=" + o.value.c_str();
    m_log->Record("CommonApp.SubmitSelectAction", args);
    if (!acceptSelect) return 0;
    request.requestId.Format(L"select-%d", m_nextRequest++);
    m_selects.push_back(request);
    return 1;
}

int HostAppTemplates::SubmitButtonAction(const TemplateActionRequest& request) {
    m_log->Record("CommonApp.SubmitButtonAction",
                  std::wstring(request.sessionId.c_str()) + L"," + request.messageId.c_str() + L"," +
                      request.elementId.c_str() + L"," + request.label.c_str() + L"," + request.value.c_str());
    if (!acceptButton) return 0;
    m_buttons.push_back(request);
    return 1;
}

void HostAppTemplates::SetTemplate(const Text& messageId, const std::string& json) {
    m_overrides[messageId] = json;
    m_templates.erase(messageId);
}

bool HostAppTemplates::AnswerSelect(const Text& requestId, bool success) {
    auto request = std::find_if(m_selects.begin(), m_selects.end(),
                                [&](const TemplateSelectRequest& r) { return r.requestId == requestId; });
    CommonAppUICallback* sink = m_chat ? m_chat->AppTemplateSink() : nullptr;
    if (request == m_selects.end() || !sink) return false;
    TemplateSelectAnswer answer{request->sessionId, request->messageId, request->elementId, request->requestId, {}};
    auto made = m_templates.find(request->messageId);
    SelectElement* select = made == m_templates.end() ? nullptr : made->second->FindSelectElement(request->elementId);
    if (success && select) select->SetSelected(request->options);
    if (select) select->GetSelectedOptions(answer.selected);
    m_selects.erase(request);
    m_log->Record("CommonApp.AnswerSelect", std::wstring(requestId.c_str()) + (success ? L",1" : L",0"));
    sink->OnSelectElementChanged(success ? 1 : 0, reinterpret_cast<UINT_PTR>(&answer));
    return true;
}

bool HostAppTemplates::AnswerFieldEdit(const Text& sessionId, const Text& messageId, const Text& elementId,
                                       const Text& key, const Text& value, bool success) {
    CommonAppUICallback* sink = m_chat ? m_chat->AppTemplateSink() : nullptr;
    if (!sink) return false;
    TemplateFieldAnswer answer{sessionId, messageId, elementId, key, value};
    // A message element's edit is the field-changed event, a field's the
    // other one.
    if (key.IsEmpty()) sink->OnFieldValueChanged(success ? 1 : 0, reinterpret_cast<UINT_PTR>(&answer));
    else sink->OnFieldValueCleared(success ? 1 : 0, reinterpret_cast<UINT_PTR>(&answer));
    return true;
}

ICommonAppService* HostApp::GetCommonAppService() {
    Record("GetCommonAppService");
    return Available<ICommonAppService>(HostService::CommonAppService, &m_appTemplates);
}

bool HostAppTemplates::ChangeTemplate(const Text& sessionId, const Text& messageId, const std::string& json) {
    CommonAppUICallback* sink = m_chat ? m_chat->AppTemplateSink() : nullptr;
    if (!sink) return false;
    // The old objects stay until the module has let go of the message.
    std::unique_ptr<Template> old = std::move(m_templates[messageId]);
    m_templates.erase(messageId);
    m_overrides[messageId] = json;
    TemplateMessageKey key{sessionId, messageId};
    sink->OnTemplateMessageRefresh(reinterpret_cast<UINT_PTR>(&key));
    return true;
}

bool HostAppTemplates::RemoveTemplate(const Text& sessionId, const Text& messageId) {
    CommonAppUICallback* sink = m_chat ? m_chat->AppTemplateSink() : nullptr;
    if (!sink) return false;
    TemplateMessageKey key{sessionId, messageId};
    sink->OnTemplateMessageRemoved(reinterpret_cast<UINT_PTR>(&key));
    return true;
}
