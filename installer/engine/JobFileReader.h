#pragma once
#include "JobFile.h"

class TiXmlElement;

// Reads "Install.xml" into a JobFile. Only checks and stores: touches no
// file, key or shortcut. Every malformed job is reported (10003, ctx 4) and
// skipped; whether the whole load fails follows the section and list rules.
class JobFileReader {
public:
    // `pathAnsi` in the ANSI code page. Clears both job sets first. True when
    // the file was read.
    static bool ParseFile(const char* pathAnsi, JobFile* jobs);

private:
    static bool ReadSection(TiXmlElement* section, JobSet* set, bool install);
    static bool ReadFileJobs(TiXmlElement* list, JobSet* set);
    static bool ReadRegJobs(TiXmlElement* list, JobSet* set);
    static bool ReadShortCutJobs(TiXmlElement* list, JobSet* set);
    static bool ReadProcesses(TiXmlElement* list, JobSet* set);
    static bool ReadFileJob(TiXmlElement* e, FileJob* job);
    static bool ReadRegJob(TiXmlElement* e, RegJob* job);
    static bool ReadShortCutJob(TiXmlElement* e, ShortCutJob* job);
};
