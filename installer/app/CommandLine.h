#pragma once
#include <string>
#include <vector>

// The installer's command line split into arguments by its own value rule:
// arguments are separated by blanks, except that a double quote right after
// "=" runs to the next double quote (or the end of the line).
struct CommandArgument {
    size_t start = 0;  // offset in the command line
    std::wstring text;
};

std::vector<CommandArgument> SplitCommandLine(const std::wstring& line);

// True when one whole argument equals `switchText`; *offset is where it
// starts in the line.
bool HasSwitch(const std::vector<CommandArgument>& args, const wchar_t* switchText, size_t* offset = nullptr);

// The value of "--key=" at the start of an argument (first such argument).
// A quoted value keeps its opening quote and loses its closing one. False
// when absent or empty.
bool FindOptionValue(const std::wstring& line, const std::vector<CommandArgument>& args, const wchar_t* key,
                     std::wstring* value);

// The line as logged: the whole values (quoted ones included) of the secret
// options (passwords, tokens, keys, credentials, "zc") are replaced by "*",
// and so are the values of "pwd", "tk", "token" and "zc" query parameters
// inside any value (a meeting URL). Names match in any case.
std::wstring MaskSecrets(const std::wstring& line);
