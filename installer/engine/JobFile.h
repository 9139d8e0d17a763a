#pragma once
#include <windows.h>

#include <vector>

#include "StdString.h"

// The jobs of "Install.xml" as plain records, in document order.

enum FileOp { FILE_OP_NONE = 0, FILE_OP_ADD = 1, FILE_OP_REMOVE = 2, FILE_OP_MOVE = 3,
              FILE_OP_ADD_DIR = 4, FILE_OP_REMOVE_DIR = 5 };
enum RegOp { REG_OP_NONE = 0, REG_OP_ADD_DIR = 1, REG_OP_ADD_KEY = 2, REG_OP_REMOVE_DIR = 3,
             REG_OP_REMOVE_KEY = 4 };
enum RegRoot { REG_ROOT_HKCR = 0, REG_ROOT_HKCU = 1, REG_ROOT_HKLM = 2 };
enum RegType { REG_TYPE_STRING = 1, REG_TYPE_STRINGLIST = 2, REG_TYPE_DWORD = 3 };
enum ShortCutOp { SC_OP_NONE = 0, SC_OP_ADD = 1, SC_OP_REMOVE = 2, SC_OP_ADD_DIR = 3,
                  SC_OP_REMOVE_DIR = 4 };

struct FileJob {
    CStdString name, src, dest, destname;
    int op = FILE_OP_NONE;
    int optional = 0;
};

struct RegJob {
    int op = REG_OP_NONE;
    int root = REG_ROOT_HKCR;
    CStdString path, qumoDir, key, value;
    int type = REG_TYPE_STRING;
};

struct ShortCutJob {
    int op = SC_OP_NONE;
    CStdString target, args, linkFile, description;
    int showMode = 1;
    CStdString currDir, iconFile;
    int iconIdx = 0;
    bool needAppID = false;
};

struct JobSet {
    std::vector<FileJob> fileJobs;
    std::vector<RegJob> regJobs;
    std::vector<ShortCutJob> shortCutJobs;
    std::vector<CStdString> processes;  // uninstall section only

    void Clear() {
        fileJobs.clear();
        regJobs.clear();
        shortCutJobs.clear();
        processes.clear();
    }
};

struct JobFile {
    JobSet install;
    JobSet uninstall;
};
