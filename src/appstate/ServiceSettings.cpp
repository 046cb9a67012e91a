#include "appstate/ServiceSettings.h"

#include "appstate/EasyPrefs.h"

#include <QUrl>

namespace {

// Why a service address from the preferences file cannot be used, or the empty text when it can:
// the program speaks plain HTTP to a host.
QString Unusable(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("it is empty");
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return QStringLiteral("it is no http:// address with a host");
    if (url.scheme().toLower() != QLatin1String("http"))
        return QStringLiteral("the program speaks plain HTTP only, not %1").arg(url.scheme());
    return {};
}

// A service address from the preferences file, or fallback when the file has none or one that
// cannot be used (then told in notUsed); the trailing slash is dropped so that paths can be
// appended.
QString Address(const EasyPrefs &prefs, const QString &name, const QString &fallback, QStringList *notUsed)
{
    if (!prefs.HasPref(name))
        return fallback;
    QString value = prefs.GetPrefString(name, QString()).trimmed();
    const QString why = Unusable(value);
    if (!why.isEmpty()) {
        if (notUsed) {
            *notUsed << QStringLiteral(
                            "Quotiva does not use the pair %1 \"%2\" of the preferences file: %3; it "
                            "uses %4 instead.")
                            .arg(name, value, why, fallback);
        }
        return fallback;
    }
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace

ServiceSettings ServiceSettings::FromPrefs(const EasyPrefs &prefs, QStringList *notUsed)
{
    ServiceSettings s;
    s.quoteserver = Address(prefs, QStringLiteral("quoteserver"), s.quoteserver, notUsed);
    s.chartserver = Address(prefs, QStringLiteral("chartserver"), s.chartserver, notUsed);
    s.updateserver = Address(prefs, QStringLiteral("updateserver"), s.updateserver, notUsed);
    s.updatesite = prefs.GetPrefString(QStringLiteral("updatesite"), QString()).trimmed();
    return s;
}

QString ServiceSettings::UpdateSiteName() const
{
    return updatesite.isEmpty() ? QUrl(updateserver).host() : updatesite;
}
