#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

#include "common/RecordList.h"

class QObject;

// One grid column of a data source: its position (a value of the data source's column enum), the
// component name its caption and width are kept under, and its English caption.
struct TDataColumn {
    int Column;
    QString Name;
    QString Caption;
};

// The part of every grid data source that does not depend on the record type: the columns with
// their captions and names. Positions between the known columns are empty columns.
class TListDataSourceBase : public QAbstractTableModel {
    Q_OBJECT
public:
    TListDataSourceBase(std::vector<TDataColumn> columns, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Column captions of the current language, looked up under form's name with the column
    // names as keys, and the words the cells show (LoadCellCaptions).
    void LoadCaptions(const QObject* form);
    void SetColumnCaption(int column, const QString& caption);
    // The position of the named column, -1 when there is none.
    int ColumnOf(const QString& name) const;
    // Every cell is read again (after records were edited in place).
    void RefreshRows();
    void RefreshRow(int row);

protected:
    virtual QVariant CellValue(int row, int column, int role) const = 0;
    // Words shown in cells that are captions too (yes and no, a state's name), looked up under
    // form's name; the cells are redrawn afterwards.
    virtual void LoadCellCaptions(const QObject* form) { Q_UNUSED(form); }

    // Bridges from the list's change listeners to the model's notifications.
    void BeforeListChange(TListChange change, int index);
    void AfterListChange(TListChange change, int index);

private:
    const TDataColumn* Known(int column) const;

    std::vector<TDataColumn> m_columns;
    std::vector<QString> m_captions;
    int m_columnCount = 0;
};

// A grid data source over a record list it does not own. It follows the list's membership
// changes while both exist; when the list goes first (a form's member list dies before the model
// its form owns) the data source shows no rows. A concrete data source names its columns and
// says what each column shows of a record.
template <typename T>
class TListDataSource : public TListDataSourceBase {
public:
    TListDataSource(TRecordList<T>& list, std::vector<TDataColumn> columns,
                    QObject* parent = nullptr)
        : TListDataSourceBase(std::move(columns), parent), m_list(&list) {
        m_list->SetListeners(
            [this](TListChange change, int index) { BeforeListChange(change, index); },
            [this](TListChange change, int index) { AfterListChange(change, index); });
        m_list->SetGoneListener([this] { m_list = nullptr; });
    }
    ~TListDataSource() override {
        if (m_list) {
            m_list->SetListeners({}, {});
            m_list->SetGoneListener({});
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || !m_list ? 0 : m_list->Count();
    }

    // The list shown; only while it exists.
    TRecordList<T>& List() const { return *m_list; }
    // The record shown in row, none outside the list.
    T* Record(int row) const {
        return m_list && row >= 0 && row < m_list->Count() ? &m_list->Items(row) : nullptr;
    }

protected:
    // The value of one cell for a role; empty for what the column does not show.
    virtual QVariant Value(const T& record, int column, int role) const = 0;

    QVariant CellValue(int row, int column, int role) const final {
        const T* record = Record(row);
        return record ? Value(*record, column, role) : QVariant();
    }

private:
    TRecordList<T>* m_list;
};
