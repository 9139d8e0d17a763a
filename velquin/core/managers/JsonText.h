#pragma once

#include <json/json.h>

#include <string>

// The JSON texts the managers exchange with the host and the add-in.

// Parses UTF-8 JSON; false for a text that does not parse (or nests too
// deep), `root` then undefined.
bool ParseJsonText(const std::string& text, Json::Value& root);
// The compact single-line form (with its closing line feed).
std::string WriteCompactJson(const Json::Value& value);
