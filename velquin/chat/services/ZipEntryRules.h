#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

// The rules the zip wrapper applies to entry records, kept apart from the
// archive so they can be checked on their own.

// Drops drive letters, leading separators and everything up to a climbing
// part ("\..\", "\../", "/../", "/..\") until none is left.
void CleanZipEntryName(std::wstring& name);

// Whether an extraction target stays under the base folder: relative, no
// drive or stream (":"), no ".." part and no part naming a device ("NUL",
// "COM1.txt"), which Windows opens whatever the folder.
bool IsContainedZipTarget(const std::wstring& target);

// Windows file attributes from the entry's "version made by" and external
// attributes.
uint32_t ZipEntryAttributes(uint32_t versionMadeBy, uint32_t externalAttributes);

// A DOS date and time (date in the high 16 bits) taken as local time, as
// UTC.
FILETIME ZipDosTimeToFileTime(uint32_t dosDateTime);

// Reads the Unix times of the first "UT" block of a local extra field into
// the times whose flag bit is set (bit 0 write, 1 access, 2 creation).
void ReadZipUnixTimes(const unsigned char* field, size_t length, FILETIME& write, FILETIME& access,
                      FILETIME& creation);
