#pragma once

#include <QString>

// One entry of a shared file list: a login item, which is one autostart entry file.
class LSSharedFileListItemMBS
{
public:
    LSSharedFileListItemMBS(const QString &displayName, const QString &filePath)
        : mDisplayName(displayName), mFilePath(filePath)
    {}

    // The name under which the entry shows (the entry's Name).
    QString DisplayName() const { return mDisplayName; }
    // The autostart entry file behind it.
    QString FilePath() const { return mFilePath; }

private:
    QString mDisplayName;
    QString mFilePath;
};
