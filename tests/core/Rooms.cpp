/*
 * Tests room-type and room storage through fm.Rooms() on a test database. Saving a new type adds
 * exactly one rack rate. Saving a type copies its values into all its rooms in one all-or-nothing
 * write. A room takes its values from its type, not from its own fields. Searches leave out
 * deleted rows and treat LIKE wildcards as plain text. Name checks ignore deleted rows and the
 * record being edited. NewType and NewRoom build unsaved records; the fixture's AddType and
 * AddRoom save them and return the IDs the save assigned.
 */
#include <gtest/gtest.h>

#include "Refusals.h"
#include "TestDatabase.h"
#include "rooms/RoomType.h"

namespace {

TRoomType NewType(const QString& name, int adults, int children, int infants, int canSmoking = 0) {
    TRoomType type;
    type.Name = name;
    // Codes are derived from names: "Twin" gives "TWI" here and NewRoom's "R101" gives "R1".
    type.Code = name.left(3).toUpper();
    type.AdultNum = adults;
    type.ChildNum = children;
    type.InfantNum = infants;
    type.BedTypeID = QStringLiteral("{BED}");
    type.BedType = QStringLiteral("King");
    type.CanSmoking = canSmoking;
    return type;
}

TRoom NewRoom(const QString& name, const QString& roomNo, const QString& typeID) {
    TRoom room;
    room.Name = name;
    room.Code = name.left(2);
    room.RoomNo = roomNo;
    room.RoomTypeID = typeID;
    return room;
}

QStringList RoomNames(const TRoomList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        names << list.Items(i).Name;
    }
    return names;
}

class RoomsTest : public ::testing::Test {
protected:
    // The type is taken by value, and the save fills in the copy's ID, which is returned. The rack
    // rate ID in rack is thrown away.
    QString AddType(TRoomType type) {
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        return type.ID;
    }
    QString AddRoom(TRoom room) {
        EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        return room.ID;
    }
    // Scalar's first value is read as an int, so this also reads single columns such as Status,
    // not only counts.
    int Count(const QString& sql, const QVariantList& params = {}) {
        return db.Scalar(sql, params).toInt();
    }

    TTestDatabase db;
    // A reference into db, which must stay declared above it.
    TFrameManager& fm = db.Manager();
};

TEST_F(RoomsTest, NewTypeGetsOneRackRateAndEditingAddsNothing) {
    TRoomType type = NewType(QStringLiteral("Twin"), 2, 1, 0);
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(type, rack));
    EXPECT_EQ(type.ID.size(), 38);
    ASSERT_EQ(rack.size(), 38);
    EXPECT_EQ(Count("Select Count(*) From RoomType"), 1);
    EXPECT_EQ(Count("Select Count(*) From RoomRate"), 1);
    EXPECT_EQ(db.Scalar("Select Name From RoomRate Where ID = ?", {rack}).toString(),
              QStringLiteral("Rack Rate"));
    // Count here reads the rate's Status value, not a number of rows.
    EXPECT_EQ(Count("Select Status From RoomRate Where ID = ?", {rack}), 1);
    // The new rack rate has no currency; a NULL column also reads back as an empty string.
    EXPECT_EQ(db.Scalar("Select CurrencyID From RoomRate Where ID = ?", {rack}).toString(),
              QString());
    // SQLite-style || concatenation checks the rate's copy of the type's ID and name in a single
    // comparison.
    EXPECT_EQ(db.Scalar("Select RoomTypeID || '|' || RoomType From RoomRate").toString(),
              type.ID + QStringLiteral("|Twin"));
    EXPECT_EQ(Count("Select Count(*) From RatePlan"), 0);

    type.Code = QStringLiteral("TW");
    // Saving an existing type leaves rack empty and adds no second rate, as the counts below
    // confirm.
    ASSERT_TRUE(fm.Rooms().SaveRoomType(type, rack));
    EXPECT_TRUE(rack.isEmpty());
    EXPECT_EQ(Count("Select Count(*) From RoomType"), 1);
    EXPECT_EQ(Count("Select Count(*) From RoomRate"), 1);
    EXPECT_EQ(db.Scalar("Select Code From RoomType").toString(), QStringLiteral("TW"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST_F(RoomsTest, SavingTypePushesItsValuesIntoAllItsRoomsIncludingDeletedOnes) {
    TRoomType twin = NewType(QStringLiteral("Twin"), 2, 1, 0);
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(twin, rack));
    const QString otherID = AddType(NewType(QStringLiteral("Suite"), 4, 2, 1, 1));
    const QString live = AddRoom(NewRoom(QStringLiteral("R101"), QStringLiteral("101"), twin.ID));
    const QString gone = AddRoom(NewRoom(QStringLiteral("R102"), QStringLiteral("102"), twin.ID));
    const QString other = AddRoom(NewRoom(QStringLiteral("S1"), QStringLiteral("201"), otherID));
    ASSERT_TRUE(fm.Rooms().DeleteRoom(gone));

    twin.Name = QStringLiteral("Triple");
    twin.AdultNum = 3;
    twin.ChildNum = 0;
    twin.InfantNum = 2;
    twin.BedTypeID = QStringLiteral("{QUEEN}");
    twin.BedType = QStringLiteral("Queen");
    twin.CanSmoking = 1;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(twin, rack));

    // All copied columns are joined into one string, so one comparison checks them all.
    const QString values =
        "Select RoomType || '|' || AdultNum || '|' || ChildNum || '|' || InfantNum || '|' || "
        "BedTypeID || '|' || BedType || '|' || CanSmoking From Room Where ID = ?";
    for (const QString& id : {live, gone}) {
        EXPECT_EQ(db.Scalar(values, {id}).toString(),
                  QStringLiteral("Triple|3|0|2|{QUEEN}|Queen|1"));
    }
    // A room of another type keeps its own type's values.
    EXPECT_EQ(db.Scalar(values, {other}).toString(), QStringLiteral("Suite|4|2|1|{BED}|King|1"));
    // The copy reaches the deleted room without bringing it back.
    EXPECT_EQ(Count("Select IsDelete From Room Where ID = ?", {gone}), 1);
    // Rates keep the name the type had when they were written.
    EXPECT_EQ(db.Scalar("Select RoomType From RoomRate Where RoomTypeID = ?", {twin.ID}).toString(),
              QStringLiteral("Twin"));
}

TEST_F(RoomsTest, FailingTypeSaveWritesNothing) {
    TRoomType twin = NewType(QStringLiteral("Twin"), 2, 1, 0);
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(twin, rack));
    const QString room = AddRoom(NewRoom(QStringLiteral("R1"), QStringLiteral("1"), twin.ID));
    // The room copy cannot be written: the type's own update must be rolled back with it.
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("NoRoomUpdate"),
                           QStringLiteral("Update"), QStringLiteral("Room")));
    twin.Name = QStringLiteral("Changed");
    twin.AdultNum = 5;
    // The refusal makes the room update fail, so the whole save fails and one error is reported.
    // The type row still reads "Twin" with 2 adults, and Name || AdultNum gives "Twin2".
    EXPECT_FALSE(fm.Rooms().SaveRoomType(twin, rack));
    EXPECT_EQ(db.ErrorReports(), 1);
    EXPECT_EQ(db.Scalar("Select Name || AdultNum From RoomType").toString(),
              QStringLiteral("Twin2"));
    EXPECT_EQ(Count("Select AdultNum From Room Where ID = ?", {room}), 2);

    // A new type whose rack rate cannot be written leaves no type behind.
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("NoRate"),
                           QStringLiteral("Insert"), QStringLiteral("RoomRate")));
    TRoomType suite = NewType(QStringLiteral("Suite"), 4, 0, 0);
    // For a new type the rack-rate insert happens in the same write as the type. When it fails,
    // rack is cleared and the type count stays at 1.
    EXPECT_FALSE(fm.Rooms().SaveRoomType(suite, rack));
    EXPECT_TRUE(rack.isEmpty());
    EXPECT_EQ(Count("Select Count(*) From RoomType"), 1);
}

TEST_F(RoomsTest, RoomTakesItsTypesValuesNotItsOwnAndKeepsItsStatus) {
    const QString twin = AddType(NewType(QStringLiteral("Twin"), 2, 1, 0));
    TRoom room = NewRoom(QStringLiteral("R101"), QStringLiteral("101"), twin);
    room.AdultNum = 9;
    room.ChildNum = 9;
    room.CanSmoking = 1;
    room.Status = rsDirty;
    // The room's own counts (9, 9, smoking 1) are replaced by the type's, both in the table and in
    // the room object, as room.AdultNum becomes 2.
    ASSERT_TRUE(fm.Rooms().SaveRoom(room));
    TRoomList list;
    ASSERT_TRUE(fm.Rooms().SearchRooms(list, QString()));
    ASSERT_EQ(list.Count(), 1);
    const TRoom& stored = list.Items(0);
    EXPECT_EQ(stored.RoomType, QStringLiteral("Twin"));
    EXPECT_EQ(QList<int>({stored.AdultNum, stored.ChildNum, stored.InfantNum, stored.CanSmoking}),
              QList<int>({2, 1, 0, 0}));
    EXPECT_EQ(stored.BedType, QStringLiteral("King"));
    // A new room is stored clean even though its record said dirty.
    EXPECT_EQ(stored.Status, rsClean);
    EXPECT_EQ(room.AdultNum, 2);

    ASSERT_TRUE(fm.Rooms().SetRoomStatus(room.ID, rsDirty));
    room.Name = QStringLiteral("R101b");
    // A later save keeps the status SetRoomStatus wrote. The count of 1 below shows this save
    // updated the row instead of adding one.
    ASSERT_TRUE(fm.Rooms().SaveRoom(room));
    EXPECT_EQ(Count("Select Status From Room Where ID = ?", {room.ID}), rsDirty);
    EXPECT_EQ(Count("Select Count(*) From Room"), 1);
}

TEST_F(RoomsTest, RoomOfMissingOrDeletedTypeIsNotSaved) {
    const QString twin = AddType(NewType(QStringLiteral("Twin"), 2, 1, 0));
    TRoom room = NewRoom(QStringLiteral("R1"), QStringLiteral("1"), twin);
    ASSERT_TRUE(fm.Rooms().SaveRoom(room));
    ASSERT_TRUE(fm.Rooms().DeleteRoomType(twin));
    room.Name = QStringLiteral("Renamed");
    // Once its type is deleted, the room can no longer be saved. A room pointing at an unknown
    // type is refused as well. Neither refusal counts as a database error report.
    EXPECT_FALSE(fm.Rooms().SaveRoom(room));
    TRoom orphan = NewRoom(QStringLiteral("R2"), QStringLiteral("2"), QStringLiteral("{NONE}"));
    EXPECT_FALSE(fm.Rooms().SaveRoom(orphan));
    EXPECT_EQ(Count("Select Count(*) From Room"), 1);
    EXPECT_EQ(db.Scalar("Select Name From Room").toString(), QStringLiteral("R1"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Search trims the filter, ignores case and matches anywhere. "1" finds Garden through its room
// number 12. "%" and "_" match only as literal characters, and rows come back ordered by name.
TEST_F(RoomsTest, SearchesMatchAnywhereOrderedByNameAndSkipDeleted) {
    const QString type = AddType(NewType(QStringLiteral("Twin"), 2, 0, 0));
    AddRoom(NewRoom(QStringLiteral("Garden"), QStringLiteral("12"), type));
    AddRoom(NewRoom(QStringLiteral("Annex 1"), QStringLiteral("30"), type));
    AddRoom(NewRoom(QStringLiteral("Bay"), QStringLiteral("40"), type));
    AddRoom(NewRoom(QStringLiteral("100% view"), QStringLiteral("50"), type));
    const QString gone = AddRoom(NewRoom(QStringLiteral("Old 1"), QStringLiteral("1"), type));
    ASSERT_TRUE(fm.Rooms().DeleteRoom(gone));

    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"", {"100% view", "Annex 1", "Bay", "Garden"}},
        {"   ", {"100% view", "Annex 1", "Bay", "Garden"}},
        {"1", {"100% view", "Annex 1", "Garden"}},
        {" bay ", {"Bay"}},
        {"%", {"100% view"}},
        {"_", {}},
    };
    TRoomList list;
    for (const auto& c : cases) {
        ASSERT_TRUE(fm.Rooms().SearchRooms(list, QString::fromLatin1(c.filter)));
        EXPECT_EQ(RoomNames(list), c.names) << c.filter;
    }

    ASSERT_TRUE(fm.Rooms().SearchRooms(list, QStringLiteral("Garden")));
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(list.Items(0).ID, rsDirty));
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(gone, rsDirty));
    // Only live dirty rooms are listed: the deleted room marked dirty is left out.
    ASSERT_TRUE(fm.Rooms().SearchDirtyRooms(list, QString()));
    EXPECT_EQ(RoomNames(list), QStringList({"Garden"}));
    ASSERT_TRUE(fm.Rooms().SearchDirtyRooms(list, QStringLiteral("Annex")));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RoomsTest, RoomTypeSearchAndNameTests) {
    const QString twin = AddType(NewType(QStringLiteral("Twin"), 2, 0, 0));
    AddType(NewType(QStringLiteral("Double"), 2, 0, 0));
    const QString old = AddType(NewType(QStringLiteral("Old Twin"), 2, 0, 0));
    ASSERT_TRUE(fm.Rooms().DeleteRoomType(old));

    TRoomTypeList list;
    // Deleted types are left out and the rest are ordered by name, so Double comes first. NameByID
    // and IDByName match exactly, so "twin" finds nothing.
    ASSERT_TRUE(fm.Rooms().SearchRoomTypes(list, QString()));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Double"));
    EXPECT_EQ(list.NameByID(twin), QStringLiteral("Twin"));
    EXPECT_EQ(list.IDByName(QStringLiteral("Twin")), twin);
    EXPECT_EQ(list.IDByName(QStringLiteral("twin")), QString());
    EXPECT_EQ(list.FindByName(QStringLiteral("Suite")), nullptr);
    // Only the live "Twin" contains "wi" ignoring case; "Old Twin" is deleted.
    ASSERT_TRUE(fm.Rooms().SearchRoomTypes(list, QStringLiteral("WI")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).ID, twin);

    // Name checks ignore case, skip the record with the given ID and skip deleted rows.
    EXPECT_TRUE(fm.Rooms().RoomTypeNameExists(QString(), QStringLiteral("TWIN")));
    EXPECT_FALSE(fm.Rooms().RoomTypeNameExists(twin, QStringLiteral("Twin")));
    EXPECT_FALSE(fm.Rooms().RoomTypeNameExists(QString(), QStringLiteral("Old Twin")));

    const QString r1 = AddRoom(NewRoom(QStringLiteral("R1"), QStringLiteral("1"), twin));
    const QString r2 = AddRoom(NewRoom(QStringLiteral("R2"), QStringLiteral("2"), twin));
    ASSERT_TRUE(fm.Rooms().DeleteRoom(r2));
    EXPECT_TRUE(fm.Rooms().RoomNameExists(QString(), QStringLiteral("r1")));
    EXPECT_FALSE(fm.Rooms().RoomNameExists(r1, QStringLiteral("R1")));
    // The name of a deleted room may be taken again.
    EXPECT_FALSE(fm.Rooms().RoomNameExists(r1, QStringLiteral("R2")));
}

TEST_F(RoomsTest, DescriptionsAreOneRowPerOwner) {
    // No stored row reads as an empty string. Owners need not exist: "{T}" is no saved type.
    EXPECT_EQ(fm.Rooms().GetRoomTypeDescription(QStringLiteral("{T}")), QString());
    ASSERT_TRUE(fm.Rooms().SaveRoomTypeDescription(QStringLiteral("{T}"), QStringLiteral("first")));
    ASSERT_TRUE(
        fm.Rooms().SaveRoomTypeDescription(QStringLiteral("{T}"), QStringLiteral("second")));
    EXPECT_EQ(fm.Rooms().GetRoomTypeDescription(QStringLiteral("{T}")), QStringLiteral("second"));
    EXPECT_EQ(Count("Select Count(*) From RoomTypeDescription"), 1);

    ASSERT_TRUE(
        fm.Rooms().SaveRoomDescription(QStringLiteral("{R}"), QStringLiteral("sea 'view'")));
    // Saving again replaces the one row, and both kinds of quotes come back exactly as given.
    ASSERT_TRUE(
        fm.Rooms().SaveRoomDescription(QStringLiteral("{R}"), QStringLiteral("sea \"view\"")));
    EXPECT_EQ(fm.Rooms().GetRoomDescription(QStringLiteral("{R}")), QStringLiteral("sea \"view\""));
    EXPECT_EQ(fm.Rooms().GetRoomDescription(QStringLiteral("{T}")), QString());
    EXPECT_EQ(Count("Select Count(*) From RoomDescription"), 1);
}

}  // namespace
