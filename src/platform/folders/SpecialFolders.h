#pragma once

#include <QString>

// The folders the program reads and writes. Tests point them somewhere else.
class SpecialFolders
{
public:
    // Computes the folders from the environment and the executable's place.
    SpecialFolders();

    // $XDG_CONFIG_HOME, else ~/.config; the preferences file sits directly in it.
    QString Preferences() const { return mPreferences; }
    // The user's autostart folder: "autostart" in $XDG_CONFIG_HOME, else in ~/.config.
    QString Autostart() const { return mAutostart; }
    // A private per-user folder ($XDG_RUNTIME_DIR/quotiva, else a folder for the user under the
    // system temp folder), created with mode 0700 and checked at every call (see
    // EnsurePrivateFolder). Empty when it cannot be made or made private, when it is a symbolic
    // link or belongs to someone else, or when it holds something that cannot be removed.
    QString Temporary() const;
    // The bundle's Resources folder, or empty when the program does not run from a bundle.
    QString Resources() const { return mResources; }
    // The folder around Quotiva.app, or empty when the program does not run from a bundle.
    QString ApplicationParent() const { return mApplicationParent; }

    void SetPreferences(const QString &path) { mPreferences = path; }
    void SetAutostart(const QString &path) { mAutostart = path; }
    void SetTemporaryBase(const QString &path) { mTemporaryBase = path; }
    void SetResources(const QString &path) { mResources = path; }
    void SetApplicationParent(const QString &path) { mApplicationParent = path; }

    // Checks (and creates) a private folder: a real folder owned by this user with mode 0700 that
    // holds only files of ours. A folder with other modes is made 0700, and everything in it that
    // is not ours (what is: regular files of this user with no other link) is removed without
    // following any link, since others may have planted it while the folder was open to them.
    // Returns false when it is a link, is not ours, cannot be made private, or holds something that
    // cannot be removed.
    static bool EnsurePrivateFolder(const QString &path);

private:
    QString mPreferences;
    QString mAutostart;
    QString mTemporaryBase; // when set, the private folder is made inside it
    QString mResources;
    QString mApplicationParent;
};
