/*
 * Builds two fixed lists of the same 22 preference keys, one with values to fall back on and one
 * with names alone. Each is made on the first call of its function and handed out by reference
 * after that, so callers share one unchanging copy. The orders differ on purpose and each has its
 * own use, so a new key has to be added to both lists.
 */
#include "appstate/PrefKeys.h"

#include "appstate/AppState.h"

const std::vector<PrefKeyRow> &PrefKeyTable()
{
    // The lambda runs once, on the first call, and lets the version be asked for a single time and
    // used in both columns of its row.
    static const std::vector<PrefKeyRow> table = [] {
        const QString version = AppState::ShortVersion();
        // The two value columns differ for four keys: stocksymbols, stocknames, percentage and
        // symbolrotationfrequency. The last, for example, starts at 5 in a new file but counts as
        // 10 when an existing file lacks it. Names pair with symbols by position, seven each in
        // the new-file column and eight each in the other, so a name must not contain a comma.
        return std::vector<PrefKeyRow>{
            {PrefKey::versionnumber, version, version},
            {PrefKey::stocksymbols, QStringLiteral("AAPL,BP,CLH12.NYM,GCM12.CMX,HOU12.NYM,RPMGX,T"),
             QStringLiteral("AAPL,GOOG,YHOO,EBAY,XOHO.OB,FMAGX,FTE.PA,0269.HK")},
            {PrefKey::stocknames,
             QStringLiteral(
                 "Apple,British Petroleum,Crude Oil - March 2012,Gold - June 2012,Heating Oil - September "
                 "2012,T. Rowe Price Mid-Cap Growth Fund,AT&T"),
             QStringLiteral(
                 "Apple,Google,Yahoo,eBay,XO Holdings,Fidelity Magellan Fund,France Télécom (Paris "
                 "Exchange),China Timber (Hong Kong Exchange)")},
            {PrefKey::showsymbol, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::showprice, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::showchange, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::percentage, QStringLiteral("True"), QStringLiteral("False")},
            {PrefKey::greyscale, QStringLiteral("False"), QStringLiteral("False")},
            {PrefKey::updatefrequency, QStringLiteral("1"), QStringLiteral("1")},
            {PrefKey::selection, QStringLiteral("AAPL"), QStringLiteral("AAPL")},
            {PrefKey::symbolrotation, QStringLiteral("False"), QStringLiteral("False")},
            {PrefKey::symbolrotationfrequency, QStringLiteral("5"), QStringLiteral("10")},
            {PrefKey::symbolsinmain, QStringLiteral("10"), QStringLiteral("10")},
            {PrefKey::menushowprice, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::menushowchange, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::menupercentage, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::menushowname, QStringLiteral("False"), QStringLiteral("False")},
            {PrefKey::symbolhighlight, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::symbolhighlightthreshold, QStringLiteral("3"), QStringLiteral("3")},
            {PrefKey::moreinfo, QStringLiteral("Yahoo Finance"), QStringLiteral("Yahoo Finance")},
            {PrefKey::autocheck, QStringLiteral("True"), QStringLiteral("True")},
            {PrefKey::startatlogin, QStringLiteral("True"), QStringLiteral("True")},
        };
    }();
    return table;
}

const std::vector<QString> &PrefSaveOrder()
{
    // Unlike in the table, updatefrequency and selection come after moreinfo here instead of
    // before symbolrotation.
    static const std::vector<QString> order = {
        PrefKey::versionnumber,
        PrefKey::stocksymbols,
        PrefKey::stocknames,
        PrefKey::showsymbol,
        PrefKey::showprice,
        PrefKey::showchange,
        PrefKey::percentage,
        PrefKey::greyscale,
        PrefKey::symbolrotation,
        PrefKey::symbolrotationfrequency,
        PrefKey::symbolsinmain,
        PrefKey::menushowprice,
        PrefKey::menushowchange,
        PrefKey::menupercentage,
        PrefKey::menushowname,
        PrefKey::symbolhighlight,
        PrefKey::symbolhighlightthreshold,
        PrefKey::moreinfo,
        PrefKey::updatefrequency,
        PrefKey::selection,
        PrefKey::autocheck,
        PrefKey::startatlogin,
    };
    return order;
}
