#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The metadata file of a code snippet ("._properties"): one JSON object
// with "description", "type" (the language's name) and "total_lines".
struct SnippetMetadata {
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> type;
    uint32_t totalLines = 0;
};

// Reads the metadata file at `path` into `out` (emptied first). False when
// the file cannot be opened or read, is larger than any metadata file
// (64 KB), or is not a JSON object. A member of another type reads as
// empty; a "total_lines" that is not a whole number from 0 to 2^31 - 1
// (negative, fractional, huge, text) reads as 0, as an unknown count.
bool ReadSnippetMetadata(SnippetMetadata& out, const Cmm::CStringT<wchar_t>& path);
