#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmString.h"

namespace hostdata {

// Reads the fields of one JSON object. A number that does not fit the field
// it is meant for (a fraction, a value beyond the field's range or of the
// wrong sign) is refused: the field keeps its default and one line naming the
// field goes to `refused`.
class FieldReader {
public:
    FieldReader(const Json::Value& object, std::string path, std::vector<std::string>* refused)
        : object_(object), path_(std::move(path)), refused_(refused) {}

    Cmm::CStringT<wchar_t> Text(const char* key) const {
        const Json::Value& f = object_[key];
        return f.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(f.asCString())) : Cmm::CStringT<wchar_t>();
    }
    int64_t Int64(const char* key, int64_t fallback = 0) const {
        int64_t value = fallback;
        Int64If(key, value);
        return value;
    }
    // True (and `out` set) when the field holds a 64-bit integer.
    bool Int64If(const char* key, int64_t& out) const {
        const Json::Value& f = object_[key];
        if (!Usable(f, key)) return false;
        if (!f.isInt64()) return Refuse(key, f), false;
        out = f.asInt64();
        return true;
    }
    int32_t Int32(const char* key, int32_t fallback = 0) const {
        const Json::Value& f = object_[key];
        if (!Usable(f, key)) return fallback;
        if (!f.isInt()) return Refuse(key, f), fallback;
        return f.asInt();
    }
    // An element of an array of unsigned 32-bit numbers.
    uint32_t UInt32At(const Json::Value& array, Json::ArrayIndex i, const char* key) const {
        const Json::Value& f = array[i];
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        if (!Usable(f, name.c_str())) return 0;
        if (!f.isUInt()) return Refuse(name.c_str(), f), 0;
        return f.asUInt();
    }
    // The path of a field of this object, for nested readers.
    std::string PathOf(const char* suffix) const { return path_ + suffix; }
    // Refuses the field `key` with the value shown as `value`.
    void RefuseField(const char* key, const std::string& value) const {
        if (refused_)
            refused_->push_back("sample data: field \"" + path_ + key + "\" is out of range (" + value + "), ignored");
    }

private:
    // Missing fields are silent; anything that is not a number is refused.
    bool Usable(const Json::Value& f, const char* key) const {
        if (f.isNull()) return false;
        if (f.isNumeric()) return true;
        Refuse(key, f);
        return false;
    }
    void Refuse(const char* key, const Json::Value& f) const {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        writer["precision"] = 15;
        std::string value = Json::writeString(writer, f);
        if (value.size() > 40) value = value.substr(0, 40) + "...";
        RefuseField(key, value);
    }
    const Json::Value& object_;
    std::string path_;
    std::vector<std::string>* refused_;
};

inline std::string Path(const char* list, Json::ArrayIndex index) {
    return std::string(list) + "[" + std::to_string(index) + "].";
}

// The texts of an array (other elements are skipped).
inline std::vector<Cmm::CStringT<wchar_t>> TextList(const Json::Value& list) {
    std::vector<Cmm::CStringT<wchar_t>> out;
    if (!list.isArray()) return out;
    for (const Json::Value& v : list)
        if (v.isString()) out.push_back(Cmm::UTF82W(Cmm::CStringT<char>(v.asCString())));
    return out;
}

}  // namespace hostdata
