#include "appstate/ServiceSettings.h"

#include "appstate/EasyPrefs.h"

#include <QUrl>

namespace {

// A service address from the preferences file: kept only when it is an http address with a host
// (the program speaks plain HTTP); the trailing slash is dropped so that paths can be appended.
QString Address(const EasyPrefs &prefs, const QString &name, const QString &fallback)
{
    QString value = prefs.GetPrefString(name, QString()).trimmed();
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (value.isEmpty() || !url.isValid() || url.host().isEmpty() || scheme != QLatin1String("http"))
        return fallback;
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace

ServiceSettings ServiceSettings::FromPrefs(const EasyPrefs &prefs)
{
    ServiceSettings s;
    s.quoteserver = Address(prefs, QStringLiteral("quoteserver"), s.quoteserver);
    s.chartserver = Address(prefs, QStringLiteral("chartserver"), s.chartserver);
    s.updateserver = Address(prefs, QStringLiteral("updateserver"), s.updateserver);
    s.updatesite = prefs.GetPrefString(QStringLiteral("updatesite"), QString()).trimmed();
    return s;
}

QString ServiceSettings::UpdateSiteName() const
{
    return updatesite.isEmpty() ? QUrl(updateserver).host() : updatesite;
}
