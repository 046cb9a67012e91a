#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// A dictionary from text keys to text values. Keys ignore letter case and keep the order in which
// they were first added: Key(0) is the oldest key. A key keeps its place (and its first spelling)
// when its value is replaced.
class Dictionary
{
public:
    Dictionary() = default;

    // The value of key; the empty text when the key is absent.
    QString Value(const QString &key) const;
    // Adds the key at the end, or replaces its value in place.
    void Value(const QString &key, const QString &value);
    // The value of key, or defaultValue when the key is absent.
    QString Lookup(const QString &key, const QString &defaultValue) const;
    bool HasKey(const QString &key) const;
    // Removes the key and its value; the keys after it move up one place. Absent keys are ignored.
    void Remove(const QString &key);
    int Count() const { return int(mKeys.size()); }
    // The key at index i (0 to Count() - 1), as first spelt.
    QString Key(int i) const;
    void Clear();

private:
    static QString Fold(const QString &key);

    QVector<QString> mKeys;
    QVector<QString> mValues;
    QHash<QString, int> mIndex; // folded key -> position
};
