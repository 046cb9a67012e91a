#include "appstate/AppState.h"

#include "appstate/PrefKeys.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/text/Dictionary.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Bounds of a numeric preference, checked strictly on the number its text reads as (a text that is
// no number reads as 0). A value past a bound is replaced by the bound as decimal text; one within
// keeps its own text. The lower bound is applied first.
void Bound(Dictionary &prefs, const QString &key, int lower)
{
    if (text::Val(prefs.Value(key)) < lower)
        prefs.Value(key, QString::number(lower));
}

void Bound(Dictionary &prefs, const QString &key, int lower, int upper)
{
    Bound(prefs, key, lower);
    if (text::Val(prefs.Value(key)) > upper)
        prefs.Value(key, QString::number(upper));
}

} // namespace

void AppState::EstablishPrefsFile()
{
    const QString folder = platform().folders->Preferences();
    const bool exists = QFileInfo::exists(QDir(folder).filePath(PrefsFileName()));
    mPrefs.InitPrefFile(folder, PrefsFileName());
    if (exists) {
        mPrefs.SetPrefString(PrefKey::versionnumber, ShortVersion());
    } else {
        for (const PrefKeyRow &row : PrefKeyTable())
            mPrefs.SetPrefString(row.key, row.newFile);
    }
    mPrefs.WritePrefsFile();
}

void AppState::LoadPrefs()
{
    PrefsDictionary = std::make_shared<Dictionary>();
    Dictionary &prefs = *PrefsDictionary;
    for (const PrefKeyRow &row : PrefKeyTable())
        prefs.Value(row.key, mPrefs.GetPrefString(row.key, row.missing));

    Bound(prefs, PrefKey::updatefrequency, 1);
    prefs.Value(PrefKey::stocksymbols,
                text::Replace(prefs.Value(PrefKey::stocksymbols), QStringLiteral(" "), QString()));
    Bound(prefs, PrefKey::symbolrotationfrequency, 1, 60);
    Bound(prefs, PrefKey::symbolsinmain, 0, 12);
    Bound(prefs, PrefKey::symbolhighlightthreshold, 1, 20);

    SavePrefs(false);
}

void AppState::SavePrefs(bool reload)
{
    if (PrefsDictionary) {
        for (const QString &key : PrefSaveOrder())
            mPrefs.SetPrefString(key, PrefsDictionary->Value(key));
    }
    mPrefs.WritePrefsFile();
    if (reload)
        LoadPrefs();
}
