#pragma once

#include <QHash>
#include <QList>
#include <QString>

// String-keyed table in which a later Add of a key shadows the earlier one; both stay stored
// until Clear, so Count counts every Add.
template <typename T>
class THashTable {
public:
    void Add(const QString& key, const T& value) {
        m_entries[key].append(value);
        ++m_count;
    }

    const T* Find(const QString& key) const {
        const auto it = m_entries.constFind(key);
        return it == m_entries.cend() ? nullptr : &it->constLast();
    }

    void Clear() {
        m_entries.clear();
        m_count = 0;
    }

    int Count() const { return m_count; }

private:
    QHash<QString, QList<T>> m_entries;
    int m_count = 0;
};
