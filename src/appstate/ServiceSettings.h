#pragma once

#include <QString>
#include <QStringList>

class EasyPrefs;

// The addresses of the outside services. Each is a compiled default that an optional pair of the
// same name in the preferences file replaces for the run; the program never writes these pairs.
struct ServiceSettings
{
    // scheme, host and port, without a trailing slash
    QString quoteserver = QStringLiteral("http://download.finance.yahoo.com");
    QString chartserver = QStringLiteral("http://chart.finance.yahoo.com");
    QString updateserver = QStringLiteral("http://www.quotiva.invalid");
    // the domain name shown on the "update server is unavailable" alert; empty means the host of
    // updateserver
    QString updatesite;

    // Reads the four names from the preferences list; a value that is no http address with a host
    // keeps the compiled default, and for each such pair one line for the user (which pair, why it
    // is not used, and the address used instead) is appended to notUsed when given.
    static ServiceSettings FromPrefs(const EasyPrefs &prefs, QStringList *notUsed = nullptr);
    // updatesite, or the host of updateserver when it is not set.
    QString UpdateSiteName() const;
};
