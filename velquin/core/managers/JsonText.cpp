#include "managers/JsonText.h"

#include <memory>

bool ParseJsonText(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        // jsoncpp reports what it cannot read (too deep, for one) by throwing.
        return false;
    }
}

std::string WriteCompactJson(const Json::Value& value) { return Json::FastWriter().write(value); }
