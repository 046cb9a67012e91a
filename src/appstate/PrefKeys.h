#pragma once

#include <QLatin1String>
#include <QString>
#include <vector>

// The names of the preference keys, as the preferences file and PrefsDictionary spell them.
namespace PrefKey {
inline constexpr QLatin1String versionnumber{"versionnumber"};
inline constexpr QLatin1String stocksymbols{"stocksymbols"};
inline constexpr QLatin1String stocknames{"stocknames"};
inline constexpr QLatin1String showsymbol{"showsymbol"};
inline constexpr QLatin1String showprice{"showprice"};
inline constexpr QLatin1String showchange{"showchange"};
inline constexpr QLatin1String percentage{"percentage"};
inline constexpr QLatin1String greyscale{"greyscale"};
inline constexpr QLatin1String updatefrequency{"updatefrequency"};
inline constexpr QLatin1String selection{"selection"};
inline constexpr QLatin1String symbolrotation{"symbolrotation"};
inline constexpr QLatin1String symbolrotationfrequency{"symbolrotationfrequency"};
inline constexpr QLatin1String symbolsinmain{"symbolsinmain"};
inline constexpr QLatin1String menushowprice{"menushowprice"};
inline constexpr QLatin1String menushowchange{"menushowchange"};
inline constexpr QLatin1String menupercentage{"menupercentage"};
inline constexpr QLatin1String menushowname{"menushowname"};
inline constexpr QLatin1String symbolhighlight{"symbolhighlight"};
inline constexpr QLatin1String symbolhighlightthreshold{"symbolhighlightthreshold"};
inline constexpr QLatin1String moreinfo{"moreinfo"};
inline constexpr QLatin1String autocheck{"autocheck"};
inline constexpr QLatin1String startatlogin{"startatlogin"};
} // namespace PrefKey

// One preference key: the value written into a new file and the value taken when an existing file
// lacks the key.
struct PrefKeyRow
{
    QString key;
    QString newFile;
    QString missing;
};

// Every preference key in table order: the order of a new file and of loading. The version key
// comes first, with the running program's short version as both values.
const std::vector<PrefKeyRow> &PrefKeyTable();
// Every preference key in the order a save copies them into the file's list (keys the file lacked
// are appended in this order).
const std::vector<QString> &PrefSaveOrder();
