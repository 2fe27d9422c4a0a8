/*
 * Tests the code tables behind lookup lists. TLookupDataSource and the generic TListDataSource
 * present a TLookupList as a Qt table model. OpenLookupDialog edits one table type.
 * FillLookupCombo and TLookupCombo fill and read combo boxes. Model tests attach
 * QAbstractItemModelTester in fatal mode, so every list change made later must emit consistent
 * model signals. Dialog tests go through LookupScript, whose TDialogScript handler answers each
 * modal dialog by its object name: it runs the test's steps inside the open lookup dialog, then
 * closes it so the recorded messages can be read. Results reached in the database are checked with
 * direct SQL queries.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/DialogBase.h"
#include "common/LookupDataSource.h"
#include "common/LookupEditForm.h"

namespace {

// Builds a record with a fresh ID. Its Description is derived from the name, so "Amex" gets "Amex
// note", letting tests check the third column.
TLookup Entry(const QString& name, const QString& code = {}) {
    TLookup entry;
    entry.ID = NewGuid();
    entry.LookupName = name;
    entry.LookupCode = code;
    entry.Description = name + QStringLiteral(" note");
    return entry;
}

// Display text of one column for every row, top to bottom.
QStringList Column(const QAbstractItemModel& model, int column) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values << model.index(row, column).data().toString();
    }
    return values;
}

}  // namespace

TEST(LookupDataSource, FollowsTheListUnderTheModelTester) {
    TLookupList list;
    list.Add(Entry(QStringLiteral("Visa"), QStringLiteral("VISA")));
    // Held by pointer so it can be destroyed while the list lives on, at the end of the test.
    auto source = std::make_unique<TLookupDataSource>(list);
    QAbstractItemModelTester tester(source.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView view;
    view.setModel(source.get());

    // Rows added after the model was created must show up through it, in list order.
    list.Add(Entry(QStringLiteral("JCB")));
    list.Add(Entry(QStringLiteral("Amex"), QStringLiteral("AMEX")));
    EXPECT_EQ(Column(*source, TLookupDataSource::LookupName),
              (QStringList{QStringLiteral("Visa"), QStringLiteral("JCB"), QStringLiteral("Amex")}));
    EXPECT_EQ(Column(*source, TLookupDataSource::LookupCode),
              (QStringList{QStringLiteral("VISA"), QString(), QStringLiteral("AMEX")}));
    EXPECT_EQ(source->index(2, TLookupDataSource::Description).data().toString(),
              QStringLiteral("Amex note"));

    list.Delete(1);
    // An index past the end is ignored and the model keeps its two rows.
    list.Delete(7);  // not in the list: nothing happens
    EXPECT_EQ(Column(*source, TLookupDataSource::LookupName),
              (QStringList{QStringLiteral("Visa"), QStringLiteral("Amex")}));
    // Assigning the list to itself keeps its rows.
    list.AssignList(list);
    EXPECT_EQ(source->rowCount(), 2);
    list.Clear();
    EXPECT_EQ(source->rowCount(), 0);
    list.Add(Entry(QStringLiteral("Diners")));
    EXPECT_EQ(view.model()->rowCount(), 1);

    // Once the data source is gone the list no longer calls it.
    source.reset();
    list.Add(Entry(QStringLiteral("Discover")));
    list.Clear();
}

// Three columns, each with an English caption and an object-style name; ColumnOf maps a name back
// to its position.
TEST(LookupDataSource, HeadersGiveCaptionsAndColumnNames) {
    TTestDatabase db;
    TLookupList list;
    TLookupDataSource source(list);
    EXPECT_EQ(source.columnCount(), 3);
    const QStringList english{QStringLiteral("Name"), QStringLiteral("Code"),
                              QStringLiteral("Description")};
    const QStringList names{QStringLiteral("colName"), QStringLiteral("colCode"),
                            QStringLiteral("colDescription")};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(source.headerData(column, Qt::Horizontal).toString(), english[column]);
        EXPECT_EQ(source.headerData(column, Qt::Horizontal, ColumnNameRole).toString(),
                  names[column]);
        EXPECT_EQ(source.ColumnOf(names[column]), column);
    }
    // Saves language index 2 and reloads captions. LoadCaptions is then given an object carrying
    // the lookup dialog's name, and the Code header reads "Código".
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    QObject form;
    form.setObjectName(QStringLiteral("LookupEditForm"));
    source.LoadCaptions(&form);
    EXPECT_EQ(source.headerData(TLookupDataSource::LookupCode, Qt::Horizontal).toString(),
              QStringLiteral("Código"));
    // SetColumnCaption overrides a loaded caption for one column.
    source.SetColumnCaption(TLookupDataSource::LookupName, QStringLiteral("País"));
    EXPECT_EQ(source.headerData(TLookupDataSource::LookupName, Qt::Horizontal).toString(),
              QStringLiteral("País"));
}

namespace {

// A data source that knows columns 0 and 2 only: the position between them is an empty cell.
class TGapDataSource : public TListDataSource<TLookup> {
public:
    // Columns are declared at positions 0 and 2 only. The test expects columnCount 3, so position
    // 1 exists but has no definition.
    explicit TGapDataSource(TLookupList& list)
        : TListDataSource(list, {{0, QStringLiteral("colName"), QStringLiteral("Name")},
                                 {2, QStringLiteral("colCode"), QStringLiteral("Code")}}) {}

protected:
    // Returns LookupName for any column other than 2. An invalid cell at position 1 therefore
    // shows that the base never calls Value for an undeclared position.
    QVariant Value(const TLookup& record, int column, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        // Deliberately answers every position; the base must not ask for unknown ones.
        return column == 2 ? record.LookupCode : record.LookupName;
    }
};

}  // namespace

TEST(ListDataSource, APositionThatIsNoColumnIsEmpty) {
    TLookupList list;
    list.Add(Entry(QStringLiteral("Visa"), QStringLiteral("VISA")));
    TGapDataSource source(list);
    QAbstractItemModelTester tester(&source, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(source.columnCount(), 3);
    EXPECT_EQ(source.index(0, 0).data().toString(), QStringLiteral("Visa"));
    EXPECT_FALSE(source.index(0, 1).data().isValid());
    EXPECT_FALSE(source.headerData(1, Qt::Horizontal).isValid());
    EXPECT_FALSE(source.headerData(1, Qt::Horizontal, ColumnNameRole).isValid());
    EXPECT_EQ(source.index(0, 2).data().toString(), QStringLiteral("VISA"));
    // Row 1 is past the end of a one-entry list, so its data is invalid.
    EXPECT_FALSE(source.index(1, 0).data().isValid());
}

namespace {

// Counts rows not soft-deleted (IsDelete 0) with that name and type, to check what an add, rename
// or refusal left in the database.
int Count(TTestDatabase& db, const QString& name, int typeId) {
    return db
        .Scalar(QStringLiteral("Select Count(*) From Lookup Where IsDelete = 0 And LookupName = ? "
                               "And LookupTypeID = ?"),
                {name, typeId})
        .toInt();
}

// Drives the lookup dialog and the dialogs it opens. Each handler answers the dialog of that
// name; the lookup dialog's own handler runs the user's steps.
class LookupScript {
public:
    // onLookup has no default and is called whenever the lookup dialog appears, so each test sets
    // it. Entry dialogs are rejected and confirmations accepted unless a test replaces those
    // handlers.
    std::function<void(QDialog&)> onLookup;
    std::function<int(QDialog&)> onEntry = TDialogScript::Reject;
    std::function<int(QDialog&)> onConfirm = TDialogScript::Accept;

    // The handler reads the handlers through this at call time, so a test may swap onEntry inside
    // onLookup before the next Add. Each dialog is shown first so widget checks see it visible.
    // After onLookup the lookup dialog is closed with btnClose, and any dialog not named here,
    // such as a message, is accepted.
    TDialogScript& Run(TFrameManager& stores, int typeId, const QString& title) {
        m_script = std::make_unique<TDialogScript>([this](QDialog& dialog) {
            dialog.show();
            const QString name = dialog.objectName();
            if (name == QStringLiteral("LookupEditForm")) {
                onLookup(dialog);
                return TDialogScript::Click(dialog, QStringLiteral("btnClose"));
            }
            if (name == QStringLiteral("TypeEditForm")) {
                return onEntry(dialog);
            }
            if (name == QStringLiteral("ConfirmDialogForm")) {
                return onConfirm(dialog);
            }
            return TDialogScript::Accept(dialog);
        });
        // Runs modally; it returns only after the handler has closed the lookup dialog.
        OpenLookupDialog(stores, typeId, title, title, nullptr);
        return *m_script;
    }

private:
    // Kept as a member so its recorded messages can still be read after Run returns; a later Run
    // replaces it.
    std::unique_ptr<TDialogScript> m_script;
};

// The question asked when an entry dialog holding typed changes is cancelled.
const QString Discard = QStringLiteral("Discard your changes and close this window?");

// Fills the entry dialog and presses OK; Cancel when OK left it open.
std::function<int(QDialog&)> Enter(const QString& name, const QString& code = {},
                                   const QString& note = {}) {
    // Captures the texts by value so the handler outlives Enter. It returns the dialog's result
    // when OK closed it. When OK was refused, it clicks Cancel, which asks Discard; the default
    // onConfirm accepts that.
    return [=](QDialog& dialog) {
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), name);
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtCode")), code);
        Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))->setPlainText(note);
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        if (dialog.isVisible()) {
            return TDialogScript::Click(dialog, QStringLiteral("btnCancel"));
        }
        return dialog.result();
    };
}

QTableView* Grid(QDialog& dialog) {
    return Find<QTableView>(&dialog, QStringLiteral("GridTable"));
}

// Column 0 of the current row, whichever column holds the cursor.
QString FocusedName(QDialog& dialog) {
    return Grid(dialog)->currentIndex().siblingAtColumn(0).data().toString();
}

}  // namespace

// The typed name "  Union Pay " is stored trimmed, the entry dialog is titled "Add " plus the
// table title, and the new row becomes current.
TEST(LookupEditForm, AddsEntriesAndRefusesADuplicateNameOnlyWithinItsType) {
    TTestDatabase db;
    LookupScript lookup;
    QStringList entryTitles;
    QString focusedAfterAdd;
    lookup.onEntry = [&](QDialog& dialog) {
        entryTitles << dialog.windowTitle();
        return Enter(QStringLiteral("  Union Pay "), QStringLiteral("UP"),
                     QStringLiteral("China"))(dialog);
    };
    lookup.onLookup = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Credit Card Type"));
        EXPECT_EQ(Find<QLabel>(&dialog, QStringLiteral("lblCaption"))->text(),
                  QStringLiteral("Credit Card Type"));
        EXPECT_EQ(Grid(dialog)->model()->headerData(0, Qt::Horizontal).toString(),
                  QStringLiteral("Credit Card Type"));
        EXPECT_EQ(Grid(dialog)->currentIndex().row(), 0);
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnAdd")));
        focusedAfterAdd = FocusedName(dialog);
        // The same name again, in another letter case: refused, the dialog stays open.
        lookup.onEntry = Enter(QStringLiteral("UNION PAY"));
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnAdd")));
        // Still 7 rows: the refused duplicate added none.
        EXPECT_EQ(Grid(dialog)->model()->rowCount(), 7);
    };
    const QStringList messages =
        lookup.Run(db.Manager(), ltCreditCardType, QStringLiteral("Credit Card Type")).Messages();
    EXPECT_EQ(entryTitles, QStringList{QStringLiteral("Add Credit Card Type")});
    EXPECT_EQ(focusedAfterAdd, QStringLiteral("Union Pay"));
    // The refused entry's dialog is then cancelled, which asks before discarding the name.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("This Credit Card Type exists"), Discard}));
    EXPECT_EQ(Count(db, QStringLiteral("Union Pay"), ltCreditCardType), 1);
    // Code and description are stored with the entry, read back joined as "UP/China".
    EXPECT_EQ(db.Scalar(QStringLiteral("Select LookupCode || '/' || Description From Lookup "
                                       "Where LookupName = 'Union Pay'"))
                  .toString(),
              QStringLiteral("UP/China"));

    // The same name in another code table is a different entry.
    LookupScript payTypes;
    payTypes.onEntry = Enter(QStringLiteral("Union Pay"));
    payTypes.onLookup = [&](QDialog& dialog) {
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnAdd")));
    };
    // The same name under another type is accepted without any message, and no error reports were
    // raised.
    EXPECT_TRUE(
        payTypes.Run(db.Manager(), ltPayType, QStringLiteral("Pay Type")).Messages().isEmpty());
    EXPECT_EQ(Count(db, QStringLiteral("Union Pay"), ltPayType), 1);
    EXPECT_EQ(db.ErrorReports(), 0);
}

// OK follows the trimmed name: "   " keeps it disabled, " a" enables it. The bold name label and
// the unbold code label set the required field apart, and the code field takes at most 255
// characters.
TEST(LookupEditForm, EntryOKFollowsTheTrimmedName) {
    TTestDatabase db;
    LookupScript lookup;
    lookup.onEntry = [](QDialog& dialog) {
        auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
        EXPECT_FALSE(ok->isEnabled());
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral(" a"));
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(Find<QLabel>(&dialog, QStringLiteral("lblName"))->font().bold());
        EXPECT_FALSE(Find<QLabel>(&dialog, QStringLiteral("lblCode"))->font().bold());
        EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtCode"))->maxLength(), 255);
        return TDialogScript::Click(dialog, QStringLiteral("btnCancel"));
    };
    lookup.onLookup = [](QDialog& dialog) {
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnAdd")));
        EXPECT_EQ(Grid(dialog)->model()->rowCount(), 6);
    };
    // Cancelling with " a" typed stores nothing under that name.
    lookup.Run(db.Manager(), ltOccupation, QStringLiteral("Occupation"));
    EXPECT_EQ(Count(db, QStringLiteral("a"), ltOccupation), 0);
}

TEST(LookupEditForm, DoubleClickEditsTheFocusedEntryInPlace) {
    TTestDatabase db;
    LookupScript lookup;
    QStringList seen;
    lookup.onEntry = [&](QDialog& dialog) {
        seen << dialog.windowTitle() << Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text()
             << Find<QLineEdit>(&dialog, QStringLiteral("edtCode"))->text();
        return Enter(QStringLiteral("Twin Bed"), QStringLiteral("TWN"))(dialog);
    };
    lookup.onLookup = [&](QDialog& dialog) {
        QTableView* grid = Grid(dialog);
        // The row is found by name rather than assumed, and then a single click makes it current
        // before the double-click.
        const int row = Column(*grid->model(), 0).indexOf(QStringLiteral("Double"));
        ASSERT_GE(row, 0);
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The edit replaces the entry in its own row, name and code both.
        EXPECT_EQ(grid->model()->index(row, 0).data().toString(), QStringLiteral("Twin Bed"));
        EXPECT_EQ(grid->model()->index(row, 1).data().toString(), QStringLiteral("TWN"));
        // Renaming it to another entry's name is refused.
        lookup.onEntry = Enter(QStringLiteral("single"));
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnEdit")));
        EXPECT_EQ(grid->model()->index(row, 0).data().toString(), QStringLiteral("Twin Bed"));
    };
    const QStringList messages =
        lookup.Run(db.Manager(), ltBedType, QStringLiteral("Bed Type")).Messages();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Edit Bed Type"), QStringLiteral("Double"),
                                 QStringLiteral("DBL")}));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("This Bed Type exists"), Discard}));
    // No "Double" remains and one "Twin Bed" exists, so the edit updated the row rather than
    // adding one.
    EXPECT_EQ(Count(db, QStringLiteral("Double"), ltBedType), 0);
    EXPECT_EQ(Count(db, QStringLiteral("Twin Bed"), ltBedType), 1);
}

// The first delete is answered Cancel and keeps every row; then one confirmed delete per row
// empties the grid.
TEST(LookupEditForm, DeleteAsksFirstAndDisablesEditingWhenNothingIsLeft) {
    TTestDatabase db;
    LookupScript lookup;
    bool answer = false;
    lookup.onConfirm = [&](QDialog& dialog) {
        return TDialogScript::Click(dialog,
                                    answer ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
    };
    lookup.onLookup = [&](QDialog& dialog) {
        auto* edit = Find<QAction>(&dialog, QStringLiteral("EditAction"));
        auto* remove = Find<QPushButton>(&dialog, QStringLiteral("btnDelete"));
        const int rows = Grid(dialog)->model()->rowCount();
        ASSERT_EQ(rows, 4);
        ClickButton(remove);
        EXPECT_EQ(Grid(dialog)->model()->rowCount(), rows);
        answer = true;
        for (int row = 0; row < rows; ++row) {
            EXPECT_TRUE(edit->isEnabled());
            ClickButton(remove);
        }
        EXPECT_EQ(Grid(dialog)->model()->rowCount(), 0);
        // With no rows left, Edit and Delete are disabled while Add stays enabled.
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(&dialog, QStringLiteral("btnAdd"))->isEnabled());
    };
    const QStringList messages =
        lookup.Run(db.Manager(), ltGuarantee, QStringLiteral("Guarantee")).Messages();
    // One question per delete click (1 cancelled plus 4 confirmed) makes 5 messages.
    ASSERT_EQ(messages.size(), 5);
    EXPECT_EQ(messages.front(), QStringLiteral("Are you sure you want to delete this Guarantee?"));
    // Deleted entries are kept and flagged IsDelete 1 rather than removed.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Lookup Where LookupTypeID = ? And "
                                       "IsDelete = 1"),
                        {ltGuarantee})
                  .toInt(),
              4);
}

TEST(LookupEditForm, KeepsColumnWidths) {
    TTestDatabase db;
    // The first opening resizes column 1 to 137; the second only reads it. Seeing 137 again shows
    // the width was kept between openings.
    for (const bool first : {true, false}) {
        int width = 0;
        LookupScript lookup;
        lookup.onLookup = [&](QDialog& dialog) {
            QHeaderView* header = Grid(dialog)->horizontalHeader();
            if (first) {
                header->resizeSection(1, 137);
            }
            width = header->sectionSize(1);
        };
        lookup.Run(db.Manager(), ltSource, QStringLiteral("Source"));
        EXPECT_EQ(width, 137) << first;
    }
}

// With ltNone the grid is empty and the Delete action disabled.
TEST(LookupEditForm, ATypeWithoutNumberShowsNothing) {
    TTestDatabase db;
    LookupScript lookup;
    lookup.onLookup = [](QDialog& dialog) {
        EXPECT_EQ(Grid(dialog)->model()->rowCount(), 0);
        EXPECT_FALSE(Find<QAction>(&dialog, QStringLiteral("DeleteAction"))->isEnabled());
    };
    lookup.Run(db.Manager(), ltNone, QString());
}

// Existing items are replaced ("stale" is gone). An empty item comes first, then the names in list
// order. An empty list leaves only that empty item.
TEST(FillLookupCombo, PutsAnEmptyItemFirstThenTheNamesInListOrder) {
    TTestDatabase db;
    TLookupList list;
    ASSERT_TRUE(db.Manager().Settings().LoadLookups(list, ltGuestType));
    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    FillLookupCombo(list, &combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Corporate"),
                                  QStringLiteral("Government"), QStringLiteral("Group"),
                                  QStringLiteral("Individual"), QStringLiteral("VIP")}));
    list.Clear();
    FillLookupCombo(list, &combo);
    EXPECT_EQ(combo.count(), 1);
}

TEST(LookupCombo, KeepsADeletedStoredEntryAndTheChoiceAcrossReloads) {
    TTestDatabase db;
    TLookupList types;
    ASSERT_TRUE(db.Manager().Settings().LoadLookups(types, ltGuestType));
    const TLookup* group = types.FindByID(types.IDByName(QStringLiteral("Group")));
    const TLookup* found = types.FindByID(types.IDByName(QStringLiteral("VIP")));
    ASSERT_TRUE(group && found);
    TLookup vip = *found;
    // Group is deleted before the combo is bound, so its ID and name are given to SetStored to
    // keep a record's old choice readable.
    ASSERT_TRUE(db.Manager().Settings().DeleteLookup(group->ID));

    QComboBox combo;
    TLookupCombo code;
    // Order used here: Bind, then SetStored, then Load, then Select and Read.
    code.Bind(db.Manager(), &combo, ltGuestType);
    code.SetStored(group->ID, group->LookupName);
    code.Load();
    code.Select(group->LookupName);
    QString id;
    QString name;
    code.Read(id, name);
    EXPECT_EQ(QStringList({id, name}), QStringList({group->ID, QStringLiteral("Group")}));

    // The choice survives a reload, even one that renamed it.
    code.Select(vip.LookupName);
    // The choice survives a reload. After VIP is renamed and reloaded, Read gives the same ID with
    // the new name, so the choice is kept by ID.
    code.Load();
    EXPECT_EQ(combo.currentText(), QStringLiteral("VIP"));
    vip.LookupName = QStringLiteral("Very Important");
    ASSERT_TRUE(db.Manager().Settings().SaveLookup(vip));
    code.Load();
    code.Read(id, name);
    EXPECT_EQ(QStringList({id, name}), QStringList({vip.ID, QStringLiteral("Very Important")}));
    // The deleted stored entry is still listed after the leading empty item.
    EXPECT_GE(combo.findText(QStringLiteral("Group")), 1);

    // Selecting the empty item reads back an empty ID and name.
    code.Select(QString());
    code.Read(id, name);
    EXPECT_TRUE(id.isEmpty() && name.isEmpty());

    // An editable box takes a typed name, read back trimmed and without ID.
    combo.setEditable(true);
    // A typed name that is no entry reads back with no ID, trimmed from " Walk-in " to "Walk-in".
    combo.setCurrentText(QStringLiteral(" Walk-in "));
    code.Load();
    code.Read(id, name);
    EXPECT_EQ(QStringList({id, name}), QStringList({QString(), QStringLiteral("Walk-in")}));
}
