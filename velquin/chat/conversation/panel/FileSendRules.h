#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Cmm/CmmString.h"

// The limits a file or picture must meet before a conversation sends it,
// and the reading of what the open-file dialog hands back. No window or
// service here: the panel asks, these answer.

// Files above this size, and empty ones, are not sent.
constexpr int64_t kMaxSendFileBytes = 536870912;  // 512 MiB
// A picture copied into the session's folder for sending: at most this.
constexpr int64_t kMaxImageCopyBytes = 8388608;  // 8 MiB
// A picture message's preview payload ends below this size.
constexpr int64_t kMaxPreviewBytes = 15360;
// A screenshot below this size goes as PNG, else as JPEG.
constexpr int64_t kScreenshotPngBytes = 4194304;  // 4 MiB
// At most this many files from one dialog or one drop.
constexpr int kMaxFilesPerSend = 5;
// The open-file dialog's buffer, in characters.
constexpr int kUploadPathBuffer = 1300;

// The texts the sends show when they refuse or fail.
enum FileSendString : int {
    kStringNotSent = 200,
    kStringScreenshotNotSent = 220,
    kStringFileTooLarge = 10656,
    kStringFileUnreadable = 10665,
    kStringFileMissing = 10666,
    kStringTooManyFiles = 10846,
    kStringCannotSendType = 10849,
    kStringChooseFiles = 10853,
    kStringChooseFilesCount = 10854,
    kStringFileEmpty = 12024,
    kStringImagesNotAllowed = 20430,
};

enum class FileSizeVerdict { kSendable, kEmpty, kTooLarge };
FileSizeVerdict JudgeFileSize(int64_t size);

// The picture message kind of a path by its extension, any case: ".jpg" and
// ".jpeg" 1, ".png" 5, ".gif" 6; 0 for any other.
int ImageKindOfPath(const Cmm::CStringT<wchar_t>& path);

// How many files the dialog's file-name field names: its double quotes
// halved, else 1 for a plain name, 0 for an empty field.
int CountNamedFiles(const wchar_t* names);

// The full paths of an open-file dialog's answer in `buffer` (`capacity`
// characters, which need not end in two nulls): one path, or a folder then
// names. A name that would start at or past the end of the buffer, or that
// runs off it, ends the walk, and so does the first path `stop` answers
// true for.
std::vector<Cmm::CStringT<wchar_t>> SplitOpenFileSelection(
    const wchar_t* buffer, size_t capacity, const std::function<bool(const Cmm::CStringT<wchar_t>&)>& stop);

// The scale (>= 1) by which a picture of `bytes` shrinks per preview round:
// the square root of its size over the preview limit.
float PreviewShrinkFactor(int64_t bytes);
// The preview rounds tried before a picture goes without a preview.
constexpr int kMaxPreviewRounds = 8;

// Whether the file holds a picture the sends take (PNG, JPEG, GIF or BMP by
// its first bytes, whatever its name says).
bool IsImageFile(const Cmm::CStringT<wchar_t>& path);
// The target of a shell shortcut (".lnk"), or empty when it has none.
Cmm::CStringT<wchar_t> ResolveShortcutTarget(const Cmm::CStringT<wchar_t>& path);
// The size of a file, or -1 when it cannot be opened for reading.
int64_t ReadableFileSize(const Cmm::CStringT<wchar_t>& path);
// A new GUID as text, for file names nobody else picks; empty on failure.
Cmm::CStringT<wchar_t> NewFileGuidText();
// The name after a path's last slash or backslash.
Cmm::CStringT<wchar_t> FileNameOfPath(const Cmm::CStringT<wchar_t>& path);
// A refusal of the sends as the main frame's tip: string `stringId`, tip
// kind `kind`, shown `durationMs` (0: until closed).
void ShowFileSendTip(int stringId, int kind, int durationMs);
