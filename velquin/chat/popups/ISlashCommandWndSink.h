#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Told what the user does with the slash-command popup; the compose box's
// input helper implements it.
class ISlashCommandWndSink {
public:
    virtual ~ISlashCommandWndSink() = default;
    // A command was chosen: `fullText` is its prefix, a blank and its command
    // with parameter (empty for a header row).
    virtual void OnSlashCommandChosen(const Cmm::CStringT<wchar_t>& appId, const Cmm::CStringT<wchar_t>& fullText) = 0;
    virtual void OnSlashCommandPopupHidden() = 0;
    // Where the popup is to stand (screen pixels) and the caret's value.
    virtual void GetSlashCommandCaret(POINT& point, int& value) = 0;
    // Called with 1 just before a chosen command is committed.
    virtual void OnBeforeSlashCommandCommit(int final) = 0;
};

// One command offered by the popup (three wide strings, in this order).
struct SlashCommandRecord {
    Cmm::CStringT<wchar_t> appId;        // the chat app's JID; empty for a built-in command
    Cmm::CStringT<wchar_t> command;      // e.g. "/meet"
    Cmm::CStringT<wchar_t> description;  // the help text after the command
};
