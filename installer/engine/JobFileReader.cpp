#include "JobFileReader.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

#include "ErrorRecords.h"
#include "SystemHelpers.h"

namespace {

const int kCtx = 4;

void Report(const char* message) { ErrorOccur(L"", kErrJobFile, kCtx, message, 0); }

// The attribute decoded from UTF-8; absent or empty leaves it empty.
CStdString Attr(TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    CStdString s;
    wchar_t* wide = nullptr;
    if (v && *v && WideFromUtf8(v, &wide) > 0) s = wide;
    delete[] wide;
    return s;
}

std::string Raw(TiXmlElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

// A decimal integer, or `fallback` when the text is not one.
int DecimalOr(const std::string& text, int fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    long v = strtol(text.c_str(), &end, 10);
    return (end && *end == 0) ? (int)v : fallback;
}

int Keyword(const std::string& text, const char* const* words, int count) {
    for (int i = 0; i < count; ++i)
        if (text == words[i]) return i;
    return -1;
}

}  // namespace

bool JobFileReader::ParseFile(const char* pathAnsi, JobFile* jobs) {
    jobs->install.Clear();
    jobs->uninstall.Clear();
    TiXmlDocument doc;
    if (!pathAnsi || !doc.LoadFile(pathAnsi)) {
        Report("File cannot be parsed");
        return false;
    }
    TiXmlElement* root = doc.RootElement();
    if (!root) {
        Report("No root");
        return false;
    }
    if (TiXmlElement* s = root->FirstChildElement("install")) {
        if (!ReadSection(s, &jobs->install, true)) {
            Report("Fail to parse install job");
            return false;
        }
    }
    if (TiXmlElement* s = root->FirstChildElement("uninstall")) {
        if (!ReadSection(s, &jobs->uninstall, false)) {
            Report("Fail to parse Uninstall job");
            return false;
        }
    }
    return true;
}

bool JobFileReader::ReadSection(TiXmlElement* section, JobSet* set, bool install) {
    // The section's result is that of its last list present.
    bool result = true;
    if (TiXmlElement* l = section->FirstChildElement("fileop")) {
        result = ReadFileJobs(l, set);
        if (!result) Report(install ? "Failed to parse file jobs for install" : "Failed to parse file jobs for uninstall");
    }
    if (TiXmlElement* l = section->FirstChildElement("regop")) {
        result = ReadRegJobs(l, set);
        if (!result)
            Report(install ? "Failed to parse registry jobs for install" : "Failed to parse registry jobs for uninstall");
    }
    if (TiXmlElement* l = section->FirstChildElement("shortcutop")) {
        result = ReadShortCutJobs(l, set);
        if (!result)
            Report(install ? "Failed to parse Shortcut jobs for install" : "Failed to parse Shortcut jobs for uninstall");
    }
    if (!install) {
        if (TiXmlElement* l = section->FirstChildElement("killprocess")) {
            result = ReadProcesses(l, set);
            if (!result) Report("Failed to parse Term process jobs for uninstall");
        }
    }
    return result;
}

namespace {

// Reads every `tag` child in document order; good jobs are appended, bad
// ones skipped and reported. False when at least one job failed.
template <typename Job, typename Reader>
bool ReadList(TiXmlElement* list, const char* tag, Reader read, const char* failure, std::vector<Job>* out) {
    bool ok = true;
    for (TiXmlElement* e = list->FirstChildElement(tag); e; e = e->NextSiblingElement(tag)) {
        Job job;
        if (read(e, &job)) {
            out->push_back(job);
        } else {
            Report(failure);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool JobFileReader::ReadFileJobs(TiXmlElement* list, JobSet* set) {
    return ReadList(list, "file", &JobFileReader::ReadFileJob, "Failed to parse file job", &set->fileJobs);
}

bool JobFileReader::ReadRegJobs(TiXmlElement* list, JobSet* set) {
    return ReadList(list, "reg", &JobFileReader::ReadRegJob, "Failed to parse reg job", &set->regJobs);
}

bool JobFileReader::ReadShortCutJobs(TiXmlElement* list, JobSet* set) {
    return ReadList(list, "shortcut", &JobFileReader::ReadShortCutJob, "Failed to parse short cut job",
                    &set->shortCutJobs);
}

bool JobFileReader::ReadProcesses(TiXmlElement* list, JobSet* set) {
    bool ok = true;
    for (TiXmlElement* e = list->FirstChildElement("process"); e; e = e->NextSiblingElement("process")) {
        std::string raw = Raw(e, "name");
        wchar_t* wide = nullptr;
        if (raw.empty()) {
            Report("term process job has no name");
        } else if (WideFromUtf8(raw.c_str(), &wide) <= 0) {
            ErrorOccur(L"", kErrNoObject, kCtx, "UTF82Unicode Failed", GetLastError());
        } else {
            set->processes.push_back(CStdString(wide));
            delete[] wide;
            continue;
        }
        Report("Failed to parse term process job");
        ok = false;
    }
    return ok;
}

bool JobFileReader::ReadFileJob(TiXmlElement* e, FileJob* job) {
    static const char* const kOps[] = {"add", "remove", "move", "addDir", "removeDir"};
    std::string op = Raw(e, "op");
    if (op.empty()) {
        Report("File job has no op");
        return false;
    }
    int k = Keyword(op, kOps, 5);
    if (k < 0) {
        Report("File job op is unknown");
        return false;
    }
    job->op = k + 1;
    job->name = Attr(e, "name");
    job->src = Attr(e, "src");
    job->dest = Attr(e, "dest");
    job->destname = Attr(e, "destname");
    job->optional = DecimalOr(Raw(e, "optional"), 0);
    switch (job->op) {
    case FILE_OP_ADD: return !job->dest.IsEmpty() && !job->src.IsEmpty() && !job->name.IsEmpty();
    case FILE_OP_REMOVE: return !job->dest.IsEmpty() && !job->name.IsEmpty();
    case FILE_OP_MOVE:
        return !job->dest.IsEmpty() && !job->destname.IsEmpty() && !job->src.IsEmpty() && !job->name.IsEmpty();
    default: return !job->dest.IsEmpty();
    }
}

bool JobFileReader::ReadRegJob(TiXmlElement* e, RegJob* job) {
    static const char* const kOps[] = {"adddir", "addkey", "removedir", "removekey"};
    static const char* const kRoots[] = {"hkcr", "hkcu", "hklm"};
    static const char* const kTypes[] = {"string", "stringlist", "dword"};
    std::string op = Raw(e, "op"), root = Raw(e, "root");
    job->path = Attr(e, "path");
    job->qumoDir = Attr(e, "qumoDir");
    if (op.empty() || root.empty() || job->path.IsEmpty() || job->qumoDir.IsEmpty()) {
        Report("Reg job has no op, or root, or path or qumo-dir");
        return false;
    }
    int k = Keyword(op, kOps, 4);
    if (k < 0) {
        Report("Reg job's operation is unknown");
        return false;
    }
    int r = Keyword(root, kRoots, 3);
    if (r < 0) {
        Report("Reg job's registry root is unknown");
        return false;
    }
    job->op = k + 1;
    job->root = r;
    job->key = Attr(e, "key");
    job->value = Attr(e, "value");
    int t = Keyword(Raw(e, "type"), kTypes, 3);
    job->type = t < 0 ? REG_TYPE_STRING : t + 1;
    return true;
}

bool JobFileReader::ReadShortCutJob(TiXmlElement* e, ShortCutJob* job) {
    static const char* const kOps[] = {"add", "remove", "addDir", "removeDir"};
    std::string op = Raw(e, "op");
    job->target = Attr(e, "target");
    job->linkFile = Attr(e, "linkFile");
    if (op.empty() || (job->target.IsEmpty() && job->linkFile.IsEmpty())) {
        Report("ShortCut job has no op, or target, or link URL");
        return false;
    }
    int k = Keyword(op, kOps, 4);
    if (k < 0) {
        Report("ShortCut job's operation is unknown");
        return false;
    }
    job->op = k + 1;
    job->args = Attr(e, "args");
    job->description = Attr(e, "description");
    std::string show = Raw(e, "showMode");
    job->showMode = (show == "1" || show == "3" || show == "7") ? atoi(show.c_str()) : 1;
    job->currDir = Attr(e, "currDir");
    job->iconFile = Attr(e, "iconFile");
    job->iconIdx = atoi(Raw(e, "iconIdx").c_str());
    job->needAppID = Raw(e, "needAppID") == "1";
    return true;
}
