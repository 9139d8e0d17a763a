#pragma once

// The process's explicit AppUserModelID and jump-list application id.
extern const wchar_t kAppUserModelId[];

// Whether an argument of the process's command line (after the program)
// contains "--action="; such a process neither builds nor deletes the list.
bool StartedWithActionArgument();
// Builds the jump list with its one task ("--initparam=exit"); any failing
// step leaves the list unbuilt.
void BuildJumpList();
// Deletes the jump list.
void DeleteJumpList();
