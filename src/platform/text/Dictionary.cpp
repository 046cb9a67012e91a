/*
 * Keeps keys and values in two parallel vectors, with a hash from case-folded key to their shared
 * position. Lookups go through the hash, and changes must keep all three in step.
 */
#include "platform/text/Dictionary.h"

QString Dictionary::Fold(const QString &key)
{
    return key.toCaseFolded();
}

QString Dictionary::Value(const QString &key) const
{
    return Lookup(key, QString());
}

void Dictionary::Value(const QString &key, const QString &value)
{
    const QString folded = Fold(key);
    const auto it = mIndex.constFind(folded);
    if (it != mIndex.constEnd()) {
        mValues[*it] = value;
        return;
    }
    // The size before the push is the new key's position, so this comes first.
    mIndex.insert(folded, int(mKeys.size()));
    mKeys.push_back(key);
    mValues.push_back(value);
}

QString Dictionary::Lookup(const QString &key, const QString &defaultValue) const
{
    const auto it = mIndex.constFind(Fold(key));
    return it == mIndex.constEnd() ? defaultValue : mValues.at(*it);
}

bool Dictionary::HasKey(const QString &key) const
{
    return mIndex.contains(Fold(key));
}

void Dictionary::Remove(const QString &key)
{
    const auto it = mIndex.constFind(Fold(key));
    if (it == mIndex.constEnd())
        return;
    // Copied out because erase invalidates the iterator.
    const int removed = *it;
    mIndex.erase(it);
    mKeys.remove(removed);
    mValues.remove(removed);
    // Later entries have slid down: after position 1 is removed, index 2 becomes 1.
    for (int &position : mIndex) {
        if (position > removed)
            --position;
    }
}

QString Dictionary::Key(int i) const
{
    return i >= 0 && i < Count() ? mKeys.at(i) : QString();
}

void Dictionary::Clear()
{
    mKeys.clear();
    mValues.clear();
    mIndex.clear();
}
