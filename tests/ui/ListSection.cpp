/*
 * Tests the generic list section through a small subclass that lists occupation lookups and counts
 * its callbacks. The subclass supplies the loading, adding, editing, deleting and note storage
 * that the base form calls, and its public fields let a test steer those calls or count them. The
 * fixture writes a right string into the admin role before building each section. Checks cover
 * action and button states for several rights, focus and footer count after add and delete,
 * double-click editing, notes that fail to save, and column widths kept after the section is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/ListSectionForm.h"
#include "common/LookupDataSource.h"
#include "common/Values.h"
#include "security/Rights.h"

namespace {

// A list section over the occupation codes, borrowing the room type section's name so the
// seeded rights apply to it.
class TOccupationSection : public TListSectionForm {
public:
    // The name passed to the base is the room type section's, so its rights and stored grid
    // settings are the ones used.
    explicit TOccupationSection(TFrameManager& stores, QWidget* parent = nullptr)
        : TListSectionForm(stores, parent, QStringLiteral("RoomTypeSectionForm"), {}) {}

    // The data source reads m_list, which LoadList refills; RoomTypeTotal is the caption key for
    // the footer.
    void InitSection() override {
        m_dataSource = new TLookupDataSource(m_list, this);
        SetupGrid(m_dataSource, TLookupDataSource::LookupName, QStringLiteral("RoomTypeTotal"));
    }

    // Name given to the next record that AddRecord saves.
    QString NewName;
    // When false, note saves report failure and Notes is left as it was.
    bool SaveNoteSucceeds = true;
    // Notes kept in memory by record ID instead of in the database.
    QHash<QString, QString> Notes;
    // Counts EditRecord calls; no dialog is opened and nothing is changed.
    int Edits = 0;
    // Counts focus changes, so a test can check that a reload loads the details only once.
    int FocusChanges = 0;

protected:
    void FocusChanged(int row) override {
        Q_UNUSED(row);
        ++FocusChanges;
    }
    // Occupation lookups whose name contains the filter, ignoring case, are copied into m_list; an
    // empty filter matches every name.
    void LoadList() override {
        TLookupList all;
        Stores().Settings().LoadLookups(all, ltOccupation);
        m_list.Clear();
        for (int i = 0; i < all.Count(); ++i) {
            if (all.Items(i).LookupName.contains(NameFilter(), Qt::CaseInsensitive)) {
                m_list.Add(all.Items(i));
            }
        }
    }
    QString RecordID(int row) const override { return m_list.Items(row).ID; }
    // Returns the new ID on success, or an empty string when the save fails.
    QString AddRecord() override {
        TLookup entry;
        entry.LookupName = NewName;
        entry.LookupTypeID = ltOccupation;
        return Stores().Settings().SaveLookup(entry) ? entry.ID : QString();
    }
    // Returns the row's ID unchanged, which the base is expected to treat as an edit that saved.
    QString EditRecord(int row) override {
        ++Edits;
        return RecordID(row);
    }
    bool DeleteRecord(int row) override { return Stores().Settings().DeleteLookup(RecordID(row)); }
    QString RecordDescription(int row) const override { return Notes.value(RecordID(row)); }
    bool SaveRecordDescription(int row, const QString& text) override {
        if (SaveNoteSucceeds) {
            Notes[RecordID(row)] = text;
        }
        return SaveNoteSucceeds;
    }

private:
    TLookupList m_list;
    TLookupDataSource* m_dataSource = nullptr;
};

// Holds the test database and the current section, which is replaced by each Open.
class ListSectionTest : public ::testing::Test {
protected:
    // Logs in with a role holding exactly these rights and opens the section.
    TOccupationSection& Open(const QString& rightStr) {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rightStr, BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        // The new section is built before the old one is destroyed by the assignment.
        m_section = std::make_unique<TOccupationSection>(m_db.Manager());
        m_section->InitSection();
        m_section->show();
        return *m_section;
    }

    // Returns the focused row's first column, or an empty string when no row is focused.
    QString Focused() const {
        const int row = m_section->FocusedRow();
        return row < 0 ? QString() : m_section->Grid()->model()->index(row, 0).data().toString();
    }

    TTestDatabase m_db;
    std::unique_ptr<TOccupationSection> m_section;
};

TEST_F(ListSectionTest, ActionsFollowRightsAndFocus) {
    struct TCase {
        const char* RightStr;
        bool Add, Edit, Delete, Note;
    };
    // 26..29 are the room type section's add, edit, delete and note rights.
    for (const TCase& rightsCase :
         {TCase{"26|27|28|29", true, true, true, true}, TCase{"27", false, true, false, false},
          TCase{"26|29", true, false, false, true}, TCase{"", false, false, false, false}}) {
        SCOPED_TRACE(rightsCase.RightStr);
        TOccupationSection& section = Open(QString::fromLatin1(rightsCase.RightStr));
        // Rights are checked with a row focused, so Edit and Delete depend only on the rights.
        ASSERT_GE(section.FocusedRow(), 0);
        EXPECT_EQ(section.AddAction()->isEnabled(), rightsCase.Add);
        EXPECT_EQ(section.EditAction()->isEnabled(), rightsCase.Edit);
        EXPECT_EQ(section.DeleteAction()->isEnabled(), rightsCase.Delete);
        EXPECT_EQ(section.DescriptionEditAction()->isEnabled(), rightsCase.Note);
        // The buttons mirror their actions.
        EXPECT_EQ(Find<QPushButton>(&section, QStringLiteral("btnAdd"))->isEnabled(),
                  rightsCase.Add);
        EXPECT_EQ(Find<QPushButton>(&section, QStringLiteral("btnDelete"))->isEnabled(),
                  rightsCase.Delete);
    }

    // A search that finds nothing leaves no row to edit.
    TOccupationSection& section = Open(QStringLiteral("26|27|28|29"));
    // No occupation matches, so the grid empties and focus falls to -1. Edit and Delete turn off
    // with no row, while Add needs no row and stays on.
    TypeInto(section.NameEdit(), QStringLiteral("no such occupation"));
    QTest::keyClick(section.NameEdit(), Qt::Key_Return);
    EXPECT_EQ(section.FocusedRow(), -1);
    EXPECT_FALSE(section.EditAction()->isEnabled());
    EXPECT_FALSE(section.DeleteAction()->isEnabled());
    EXPECT_TRUE(section.AddAction()->isEnabled());
}

TEST_F(ListSectionTest, AddFocusesTheNewRecordAndTheFooterCounts) {
    TOccupationSection& section = Open(QStringLiteral("26|27|28|29"));
    const int before = section.Grid()->model()->rowCount();
    // More than two rows are needed so the new name can sort between others.
    ASSERT_GT(before, 2);

    // A name that sorts between the others, so the focus really has to move to it.
    section.NewName = QStringLiteral("Lh middle occupation");
    int focusChanges = section.FocusChanges;
    // The add reload is expected to count one more row in the footer and to move focus onto the
    // new record.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    EXPECT_EQ(section.Grid()->model()->rowCount(), before + 1);
    EXPECT_EQ(Focused(), section.NewName);
    EXPECT_EQ(section.FocusChanges, focusChanges + 1) << "a reload loads the details once";
    EXPECT_EQ(GridFooter(section.Grid())->Text(TLookupDataSource::LookupName),
              QStringLiteral("%1 Record(s)").arg(before + 1));

    // Deleting reloads and the deleted row is gone.
    focusChanges = section.FocusChanges;
    // Deletes the focused row, which is still the one just added.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnDelete")));
    EXPECT_EQ(section.Grid()->model()->rowCount(), before);
    EXPECT_EQ(section.FocusChanges, focusChanges + 1);
    EXPECT_NE(Focused(), section.NewName);

    // Double-click edits the row under the mouse.
    QTableView* grid = section.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // A single click first, then the double-click, so the double-click lands on row 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(section.Edits, 1);
}

TEST_F(ListSectionTest, NoteShowsWhatWasStored) {
    TOccupationSection& section = Open(QStringLiteral("26|27|28|29"));
    auto* memo = Find<QPlainTextEdit>(&section, QStringLiteral("memDescription"));
    auto typeNote = [](const QString& text) {
        return [text](QDialog& dialog) {
            Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))->setPlainText(text);
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        };
    };
    {
        TDialogScript script(typeNote(QStringLiteral("First note")));
        section.DescriptionEditAction()->trigger();
    }
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("First note"));

    // The failed save must leave the memo showing the note that was last stored.
    section.SaveNoteSucceeds = false;
    {
        TDialogScript script(typeNote(QStringLiteral("Lost note")));
        section.DescriptionEditAction()->trigger();
    }
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("First note"));

    // Moving to another row shows that row's note.
    section.FocusRow(1);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    section.FocusRow(0);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("First note"));
}

TEST_F(ListSectionTest, ColumnWidthsOutliveTheSection) {
    Open(QStringLiteral("26|27|28|29")).Grid()->setColumnWidth(TLookupDataSource::LookupName, 222);
    // The list dies with the section's members, before the grid model the section owns; the
    // model must let go of it and the widths must still be written.
    m_section.reset();
    TOccupationSection& reopened = Open(QStringLiteral("26|27|28|29"));
    EXPECT_EQ(reopened.Grid()->columnWidth(TLookupDataSource::LookupName), 222);
}

}  // namespace
