#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Desktop entry files, as far as autostart entries need them: the keys of the "Desktop Entry"
// group that say what an entry is called and what it starts, and the escaping rules of
// freedesktop.org's Desktop Entry standard for string values and for the arguments of Exec.
namespace desktopentry {

// What an entry file says of itself.
struct Entry
{
    bool valid = false;  // the file begins with a "Desktop Entry" group
    QString name;        // Name, unescaped (the one without a locale)
    QString exec;        // Exec, unescaped as a string (its arguments still quoted)
    bool hidden = false; // Hidden=true: the entry counts as deleted
};

// Reads an entry file's text (UTF-8). Keys of other groups, localised keys and comments are
// skipped; of a key given twice the first counts.
Entry Parse(const QByteArray &text);

// The text of an application entry named name that starts program (an absolute path) with no
// arguments.
QByteArray ApplicationEntry(const QString &name, const QString &program);

// A string value as a file holds it: backslash, line feed, tab and carriage return escaped, and a
// leading blank written as "\s".
QString EscapeString(const QString &value);
// The reverse: "\s", "\n", "\t", "\r" and "\\" become what they stand for; any other backslash
// stays, for the Exec quoting to read.
QString UnescapeString(const QString &value);

// One argument of Exec, quoted: inside double quotes, with '"', '`', '$' and '\' escaped by a
// backslash and '%' doubled. The result still needs EscapeString to go into a file.
QString QuoteArgument(const QString &argument);
// The arguments of an Exec value (already unescaped as a string): blanks separate them, double
// quotes group them, "%%" is a literal '%'. Field codes such as %f stay as they are.
QStringList SplitArguments(const QString &exec);

} // namespace desktopentry
