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
    // system temp folder), created with mode 0700. Empty when it cannot be made, or when it is a
    // symbolic link or belongs to someone else.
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

    // Checks (and creates) a private folder: a real folder owned by this user with mode 0700.
    // Returns false when it is a link, is not ours, or cannot be made private.
    static bool EnsurePrivateFolder(const QString &path);

private:
    QString mPreferences;
    QString mAutostart;
    QString mTemporaryBase; // when set, the private folder is made inside it
    QString mResources;
    QString mApplicationParent;
};
