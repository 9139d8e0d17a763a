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

// The names treated as secrets, in options ("--pwd=") and in URL parameters:
// "window.password", "password", "passwd", "passcode", "pwd", "token",
// "access_token", "refresh_token", "id_token", "tk", "pk", "cred", "secret"
// and "zc", in any case.
bool IsSecretOptionName(const std::wstring& name);

// The line as logged: the whole value (quoted or not) of every secret option
// is replaced by "*", and so is the value of every secret parameter anywhere
// in the line: after "?", "&", "#" or ";", or as "--name=" inside a value,
// with the separators, the name and "=" written plainly or percent-escaped
// (also escaped twice); such a value ends at the next separator, blank or
// quote.
std::wstring MaskSecrets(const std::wstring& line);
