#pragma once
#include <memory>
#include <string>
#include <vector>

class CQumoFileOpEvent;

// Adds that together take every file of one source folder (below the
// install source, each file read by that add alone) into one target folder
// that no other job touches. The first of them to run moves the source
// folder whole into the target's place, when the target is then an empty
// plain folder and the source holds exactly the group's files; the others
// then find their files in place. Otherwise every add moves its own file.
// One rename instead of one per file: a package's folders of many files
// install in a few steps. Used on the install thread only.
class CFolderTake {
public:
    // Below this many files a folder goes file by file: its rename would
    // save next to nothing.
    static const size_t kMinFiles = 8;

    // `source` and `target` are absolute, normalized folder paths.
    CFolderTake(const std::wstring& source, const std::wstring& target);
    // `name` is the file's name in both folders.
    void Add(CQumoFileOpEvent* member, const std::wstring& name);
    size_t Size() const { return m_members.size(); }

    // True when the members' files are in their targets through the folder
    // move (made now, at the first call, or before); false when each member
    // must move its own file.
    bool Take();
    // Moves the folder back to its source and puts the empty target folder
    // again, once for all members; nothing when the folder was not moved.
    void PutBack();

private:
    bool TryTake();

    enum State { kPending, kTaken, kDeclined };
    std::wstring m_source, m_target;
    std::wstring m_placed;  // the target as the folder that stood there spelt it
    std::vector<std::pair<CQumoFileOpEvent*, std::wstring>> m_members;
    State m_state = kPending;
};

// One file job as the planning below sees it.
struct FolderTakeJob {
    CQumoFileOpEvent* op = nullptr;
    int fileOp = 0;
    // An add that may move its source into place (no later job reads it,
    // it lies below the install source), is not optional and keeps the
    // file's name: it may join a take.
    bool candidate = false;
    std::wstring sourceFolder;  // adds and moves: the source's folder, normalized
    std::wstring targetFolder;  // adds: the target's folder, normalized
    std::wstring name;          // adds: the file's name
    std::wstring sourceKey;     // adds and moves: the source file, lower case
    std::wstring placeKey;      // where the job writes or removes, lower case
};
// Groups the candidates by source folder and hands each take of at least
// kMinFiles members to its members. A folder is left out when another job
// reads a file in it, or when another job writes or removes anything in or
// above the target folder (an addDir of the target itself is fine), or its
// members go to different folders.
void PlanFolderTakes(const std::vector<FolderTakeJob>& jobs);
