/*
 * Translates between the text of a desktop entry file and its values. An Exec value carries two
 * layers, argument quoting inside and string escaping outside: ApplicationEntry applies
 * QuoteArgument and then EscapeString, while reading goes the other way, with UnescapeString
 * inside Parse and SplitArguments afterwards on the exec it returned. A change to one direction
 * needs its counterpart in the other.
 */
#include "platform/autostart/DesktopEntry.h"

namespace desktopentry {

namespace {

const QLatin1String kGroup("[Desktop Entry]");

// Whether c must be escaped by a backslash inside a quoted Exec argument.
bool EscapedInQuotes(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

} // namespace

Entry Parse(const QByteArray &text)
{
    Entry entry;
    bool inGroup = false;
    bool haveName = false, haveExec = false, haveHidden = false;
    bool firstGroup = true;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            // The "Desktop Entry" group must come first; a file that begins otherwise is no entry.
            inGroup = trimmed == kGroup;
            // The first group header settles valid for good, so a [Desktop Entry] group that
            // follows another group yields nothing.
            if (firstGroup)
                entry.valid = inGroup;
            firstGroup = false;
            continue;
        }
        if (!inGroup || !entry.valid)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // A localised key such as Name[de] keeps its bracket here and so matches none of the names
        // below.
        const QString key = line.left(eq).trimmed();
        QString raw = line.mid(eq + 1);
        // Blanks after '=' go before unescaping, so that a leading blank written as \s survives.
        while (raw.startsWith(u' ') || raw.startsWith(u'\t'))
            raw.remove(0, 1);
        const QString value = UnescapeString(raw);
        // The flag, not an empty name, marks the key as seen: an empty first Name= still wins over
        // a later one.
        if (key == QLatin1String("Name") && !haveName) {
            entry.name = value;
            haveName = true;
        } else if (key == QLatin1String("Exec") && !haveExec) {
            entry.exec = value;
            haveExec = true;
        } else if (key == QLatin1String("Hidden") && !haveHidden) {
            entry.hidden = value == QLatin1String("true");
            haveHidden = true;
        }
    }
    return entry;
}

QByteArray ApplicationEntry(const QString &name, const QString &program)
{
    QString text;
    text += kGroup + u'\n';
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + EscapeString(name) + u'\n';
    // For /opt/a$b the quoting gives "/opt/a\$b" and the escaping then doubles the backslash:
    // Exec="/opt/a\\$b".
    text += QStringLiteral("Exec=") + EscapeString(QuoteArgument(program)) + u'\n';
    return text.toUtf8();
}

QString EscapeString(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    // One \s at the front is enough: of two leading blanks the second stays plain, as Parse stops
    // stripping at the backslash.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u' ' && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString UnescapeString(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else {
            // Only the backslash is copied; the next turn copies the character after it, so \$
            // passes through whole for SplitArguments.
            out += c;
            continue;
        }
        // Steps over the escaped character, so that \\n in a file yields a backslash and an n, not
        // a line feed.
        ++i;
    }
    return out;
}

QString QuoteArgument(const QString &argument)
{
    QString out(u'"');
    for (const QChar c : argument) {
        if (EscapedInQuotes(c))
            out += u'\\';
        out += c;
        if (c == u'%')
            out += u'%';
    }
    out += u'"';
    return out;
}

QStringList SplitArguments(const QString &exec)
{
    QStringList arguments;
    qsizetype i = 0;
    const qsizetype n = exec.size();
    while (i < n) {
        while (i < n && (exec.at(i) == u' ' || exec.at(i) == u'\t'))
            ++i;
        if (i == n)
            break;
        QString argument;
        if (exec.at(i) == u'"') {
            for (++i; i < n && exec.at(i) != u'"'; ++i) {
                if (exec.at(i) == u'\\' && i + 1 < n && EscapedInQuotes(exec.at(i + 1)))
                    ++i;
                argument += exec.at(i);
            }
            // Without a closing quote i becomes n + 1 here, which ends the outer loop as well.
            ++i; // the closing quote
        } else {
            for (; i < n && exec.at(i) != u' ' && exec.at(i) != u'\t'; ++i)
                argument += exec.at(i);
        }
        // Applies to quoted arguments too, undoing the doubling of QuoteArgument: 50%% becomes
        // 50%.
        arguments << argument.replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return arguments;
}

} // namespace desktopentry
