#pragma once

// The emoji settings the emoji views keep through the chat data manager.
class IEmojiDataManager {
public:
    virtual ~IEmojiDataManager() = default;
    virtual void SetEmojiFlag(int value) = 0;
    virtual int GetEmojiFlag() = 0;
    // Stores the download reminder and writes it to the chat settings file.
    virtual void SetDownloadReminder(int value) = 0;
    virtual int GetDownloadReminder() = 0;
};
