#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "common/Values.h"

// Reading a result row by column name; NULL reads as an empty text, 0 or the "no date" day.
inline QString FieldStr(const QSqlRecord& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}
inline QDate FieldDate(const QSqlRecord& row, const char* column) {
    return SQLToDate(FieldStr(row, column));
}

enum class TListChange { Add, Delete, Clear, Reset };

// An ordered list that owns its records. Records keep their address while they are in the list,
// so a dialog may edit one in place. One optional listener hears of membership changes (a grid's
// data source).
template <typename T>
class TRecordList {
public:
    using value_type = T;
    using Listener = std::function<void(TListChange, int index)>;

    TRecordList() = default;
    TRecordList(const TRecordList&) = delete;
    TRecordList& operator=(const TRecordList&) = delete;
    virtual ~TRecordList() {
        if (m_gone) {
            m_gone();
        }
    }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T& Items(int index) { return *m_items.at(static_cast<std::size_t>(index)); }
    const T& Items(int index) const { return *m_items.at(static_cast<std::size_t>(index)); }

    T& Add(T record) {
        BeforeChange(TListChange::Add, Count());
        m_items.push_back(std::make_unique<T>(std::move(record)));
        AfterChange(TListChange::Add, Count() - 1);
        return *m_items.back();
    }

    void Delete(int index) {
        if (index < 0 || index >= Count()) {
            return;
        }
        BeforeChange(TListChange::Delete, index);
        m_items.erase(m_items.begin() + index);
        AfterChange(TListChange::Delete, index);
    }

    void Clear() {
        BeforeChange(TListChange::Clear, -1);
        m_items.clear();
        AfterChange(TListChange::Clear, -1);
    }

    // Replaces the whole content at once (a reload), telling the listener once.
    void Assign(std::vector<T> records) {
        BeforeChange(TListChange::Reset, -1);
        m_items.clear();
        m_items.reserve(records.size());
        for (T& record : records) {
            m_items.push_back(std::make_unique<T>(std::move(record)));
        }
        AfterChange(TListChange::Reset, -1);
    }

    // The same for records already made on the heap, which are kept as they are: a big record
    // read by the thousand is not moved again.
    void Assign(std::vector<std::unique_ptr<T>> records) {
        BeforeChange(TListChange::Reset, -1);
        m_items = std::move(records);
        AfterChange(TListChange::Reset, -1);
    }

    // Copies of every record, for a list that must keep its own (a filtered view).
    void AssignList(const TRecordList& other) {
        std::vector<T> copies;
        copies.reserve(other.m_items.size());
        for (const auto& item : other.m_items) {
            copies.push_back(*item);
        }
        Assign(std::move(copies));
    }

    template <typename Pred>
    int IndexWhere(Pred pred) const {
        for (int i = 0; i < Count(); ++i) {
            if (pred(Items(i))) {
                return i;
            }
        }
        return -1;
    }

    template <typename Pred>
    const T* FindWhere(Pred pred) const {
        const int index = IndexWhere(pred);
        return index < 0 ? nullptr : &Items(index);
    }

    template <typename Pred>
    T* FindWhere(Pred pred) {
        const int index = IndexWhere(pred);
        return index < 0 ? nullptr : &Items(index);
    }

    int IndexOfID(const QString& id) const {
        return IndexWhere([&](const T& r) { return r.ID == id; });
    }
    const T* FindByID(const QString& id) const {
        return FindWhere([&](const T& r) { return r.ID == id; });
    }

    // Listener halves around a change: a grid model must hear before and after.
    void SetListeners(Listener before, Listener after) {
        m_before = std::move(before);
        m_after = std::move(after);
    }
    // Heard when the list is destroyed, so a data source that outlives it (a grid model freed
    // with its form after the form's members) stops reading it.
    void SetGoneListener(std::function<void()> gone) { m_gone = std::move(gone); }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    void BeforeChange(TListChange change, int index) {
        if (m_before) {
            m_before(change, index);
        }
    }
    void AfterChange(TListChange change, int index) {
        if (m_after) {
            m_after(change, index);
        }
    }

    std::vector<std::unique_ptr<T>> m_items;
    Listener m_before;
    Listener m_after;
    std::function<void()> m_gone;
};
