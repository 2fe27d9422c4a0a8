#include "data/Schema.h"

namespace Schema {
namespace {

// Names, codes and other texts that people search for or test for duplicates compare without
// regard to letter case; IDs and caption keys compare exactly.
const QStringList& Version1() {
    static const QStringList statements = {
        R"(Create Table Department (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            IsDelete Integer Not Null Default 0))",
        R"(Create Table Staff (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Code Text Collate NoCase Not Null Default '', Password Text Not Null Default '',
            Department Text Not Null Default '', DepartmentID Text Not Null Default '',
            Occupation Text Not Null Default '', OccupationID Text Not Null Default '',
            Phone1 Text Not Null Default '', Phone2 Text Not Null Default '',
            Email Text Collate NoCase Not Null Default '', Role Text Not Null Default '',
            RoleID Text Not Null Default '', Status Integer Not Null Default 1,
            IsDelete Integer Not Null Default 0))",
        R"(Create Index StaffByName On Staff(Name))",
        R"(Create Table StaffDescription (StaffID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table Role (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            RightStr Text Not Null Default '', Description Text Not Null Default '',
            IsDelete Integer Not Null Default 0))",
        R"(Create Table "Right" (
            ID Integer Primary Key, Name Text Not Null Default '', SectionID Integer Not Null Default 0,
            ListOrder Integer Not Null Default 0, Description Text Not Null Default ''))",
        R"(Create Table "Section" (
            ID Integer Primary Key, Name Text Not Null Default '', Description Text Not Null Default ''))",
        R"(Create Table SysConfig (
            ID Text Primary Key, "Section" Text Not Null Default '', Ident Text Not Null Default '',
            "Value" Text Not Null Default ''))",
        R"(Create Unique Index SysConfigKey On SysConfig("Section", Ident))",
        R"(Create Table SysCaption (
            LangIndex Integer Not Null, SectionName Text Not Null, CaptionName Text Not Null,
            "Value" Text Not Null Default ''))",
        R"(Create Unique Index SysCaptionKey On SysCaption(LangIndex, SectionName, CaptionName))",
        R"(Create Table BillNo (
            ID Text Primary Key, BillSN Integer Not Null Default 0,
            BillName Text Not Null Unique))",
        R"(Create Table Lookup (
            ID Text Primary Key, LookupName Text Collate NoCase Not Null Default '',
            LookupCode Text Collate NoCase Not Null Default '', Description Text Not Null Default '',
            LookupTypeID Integer Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Index LookupByType On Lookup(LookupTypeID, LookupName))",
        R"(Create Table Company (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Notes Text Not Null Default '', IsDelete Integer Not Null Default 0))",
        R"(Create Index CompanyByName On Company(Name))",
        R"(Create Table Guest (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Gender Integer Not Null Default 0, Code Text Collate NoCase Not Null Default '',
            CompanyID Text Not Null Default '', Company Text Collate NoCase Not Null Default '',
            CompanyNotes Text Not Null Default '', Email Text Collate NoCase Not Null Default '',
            Dear Text Not Null Default '', Phone1 Text Collate NoCase Not Null Default '',
            Phone2 Text Collate NoCase Not Null Default '', Identifier Text Not Null Default '',
            PassportNo Text Not Null Default '', PassportCountry Text Not Null Default '',
            ExpirationDate Text Not Null Default '1899-12-30',
            GuestTypeID Text Not Null Default '', GuestType Text Not Null Default '',
            CreditCardTypeID Text Not Null Default '', CreditCardType Text Not Null Default '',
            CreditCardNo Text Not Null Default '', ExpireMonth Integer Not Null Default 0,
            ExpireYear Integer Not Null Default 0, NameOnCard Text Not Null Default '',
            Address Text Not Null Default '', City Text Not Null Default '',
            State Text Not Null Default '', CountryID Text Not Null Default '',
            Country Text Not Null Default '', PostCode Text Not Null Default '',
            IsDelete Integer Not Null Default 0, InsertTime Text, InsertorID Text Not Null Default '',
            Insertor Text Not Null Default '', UpdateTime Text, UpdatorID Text Not Null Default '',
            Updator Text Not Null Default ''))",
        R"(Create Index GuestByName On Guest(Name))",
        R"(Create Table GuestDescription (GuestID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table RoomType (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Code Text Collate NoCase Not Null Default '', AdultNum Integer Not Null Default 0,
            ChildNum Integer Not Null Default 0, InfantNum Integer Not Null Default 0,
            BedTypeID Text Not Null Default '', BedType Text Not Null Default '',
            CanSmoking Integer Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Table RoomTypeDescription (RoomTypeID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table Room (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Code Text Collate NoCase Not Null Default '', RoomNo Text Collate NoCase Not Null Default '',
            RoomTypeID Text Not Null Default '', RoomType Text Not Null Default '',
            AdultNum Integer Not Null Default 0, ChildNum Integer Not Null Default 0,
            InfantNum Integer Not Null Default 0, BedTypeID Text Not Null Default '',
            BedType Text Not Null Default '', CanSmoking Integer Not Null Default 0,
            Status Integer Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Index RoomByType On Room(RoomTypeID))",
        R"(Create Table RoomDescription (RoomID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table RoomRate (
            ID Text Primary Key, RoomTypeID Text Not Null Default '', RoomType Text Not Null Default '',
            Name Text Collate NoCase Not Null Default '', CurrencyID Text Not Null Default '',
            RateTypeID Text Not Null Default '', RateType Text Not Null Default '',
            Status Integer Not Null Default 1, IsDelete Integer Not Null Default 0))",
        R"(Create Index RoomRateByType On RoomRate(RoomTypeID))",
        R"(Create Table RatePlan (
            RoomRateID Text Not Null, RateDate Text Not Null, CurrencyID Text Not Null Default '',
            SingleFirstRate Real Not Null Default 0, SingleExtensionRate Real Not Null Default 0,
            MultiFirstRate Real Not Null Default 0, MultiExtensionRate Real Not Null Default 0,
            ChildFirstRate Real Not Null Default 0, ChildExtensionRate Real Not Null Default 0,
            InfantFirstRate Real Not Null Default 0, InfantExtensionRate Real Not Null Default 0,
            RoomTypeID Text Not Null Default '', RoomRate Text Not Null Default '',
            Primary Key (RoomRateID, RateDate)))",
        R"(Create Table Service (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Code Text Collate NoCase Not Null Default '', ServiceTypeID Text Not Null Default '',
            ServiceType Text Not Null Default '', Rate Real Not Null Default 0,
            Status Integer Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Table ServiceRate (
            ID Text Primary Key, ServiceID Text Not Null Default '', CurrencyID Text Not Null Default '',
            Rate Real Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Index ServiceRateByService On ServiceRate(ServiceID, CurrencyID))",
        R"(Create Table ServiceDescription (ServiceID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table TaxRatio (
            ID Text Primary Key, TaxName Text Collate NoCase Not Null Default '',
            TaxRatio Real Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Table SysCurrency (
            ID Text Primary Key, Name Text Collate NoCase Not Null Default '',
            Symbol Text Not Null Default '', ExchangeRate Real Not Null Default 0,
            DisplayOrder Integer Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Table Reservation (
            ID Text Primary Key, Code Text Collate NoCase Not Null Default '',
            Status Integer Not Null Default 0, BuildTime Text, BuilderID Text Not Null Default '',
            Builder Text Not Null Default '', SourceID Text Not Null Default '',
            Source Text Not Null Default '', GuaranteeID Text Not Null Default '',
            Guarantee Text Not Null Default '', CheckInDate Text, CheckOutDate Text,
            AdultNum Integer Not Null Default 0, ChildNum Integer Not Null Default 0,
            InfantNum Integer Not Null Default 0, RoomID Text Not Null Default '',
            Room Text Collate NoCase Not Null Default '', RoomTypeID Text Not Null Default '',
            RoomType Text Not Null Default '', GuestID Text Not Null Default '',
            GuestName Text Collate NoCase Not Null Default '',
            GuestEmail Text Collate NoCase Not Null Default '',
            GuestPhone Text Collate NoCase Not Null Default '', SpecialRequest Text Not Null Default '',
            CompanyID Text Not Null Default '', Company Text Collate NoCase Not Null Default '',
            CompanyNotes Text Not Null Default '', Address Text Not Null Default '',
            City Text Not Null Default '', State Text Not Null Default '',
            CountryID Text Not Null Default '', Country Text Not Null Default '',
            PostCode Text Not Null Default '', CurrencyID Text Not Null Default '',
            RoomTotal Real Not Null Default 0, ServiceTotal Real Not Null Default 0,
            TaxRatio Real Not Null Default 0, Tax Real Not Null Default 0,
            TaxTotal Real Not Null Default 0, Discount Real Not Null Default 0,
            Total Real Not Null Default 0, Paid Real Not Null Default 0,
            Balance Real Not Null Default 0, IsDelete Integer Not Null Default 0,
            InsertTime Text, InsertorID Text Not Null Default '', Insertor Text Not Null Default '',
            UpdateTime Text, UpdatorID Text Not Null Default '', Updator Text Not Null Default ''))",
        R"(Create Index ReservationByCheckIn On Reservation(CheckInDate))",
        R"(Create Index ReservationByCheckOut On Reservation(CheckOutDate))",
        R"(Create Index ReservationByBuildTime On Reservation(BuildTime))",
        R"(Create Index ReservationByGuest On Reservation(GuestID))",
        R"(Create Table ReservationDescription (ReservationID Text Primary Key, Description Text Not Null Default ''))",
        R"(Create Table RoomOccupation (
            ID Text Primary Key, RoomID Text Not Null Default '', RoomTypeID Text Not Null Default '',
            ReservationID Text Not Null Default '', ReservationStatus Integer Not Null Default 0,
            CheckInDate Text, GuestID Text Not Null Default '', GuestName Text Not Null Default '',
            OccupationDate Text Not Null, CurrencyID Text Not Null Default '',
            Rate Real Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Index RoomOccupationByRoomDate On RoomOccupation(RoomID, OccupationDate))",
        R"(Create Index RoomOccupationByDate On RoomOccupation(OccupationDate))",
        R"(Create Index RoomOccupationByReservation On RoomOccupation(ReservationID))",
        // A room-night is held by one live reservation only.
        R"(Create Unique Index RoomOccupationLiveNight On RoomOccupation(RoomID, OccupationDate)
            Where IsDelete = 0)",
        R"(Create Table ReservationService (
            ID Text Primary Key, ReservationID Text Not Null Default '', ServiceTime Text,
            ServiceID Text Not Null Default '', ServiceName Text Not Null Default '',
            ServiceCode Text Not Null Default '', ServiceTypeID Text Not Null Default '',
            ServiceType Text Not Null Default '', CurrencyID Text Not Null Default '',
            Rate Real Not Null Default 0, Quantity Integer Not Null Default 0,
            Subtotal Real Not Null Default 0, IsDelete Integer Not Null Default 0))",
        R"(Create Index ReservationServiceByReservation On ReservationService(ReservationID, ServiceTime))",
        R"(Create Index ReservationServiceByTime On ReservationService(ServiceTime))",
        R"(Create Table ReservationPayment (
            ID Text Primary Key, ReservationID Text Not Null Default '',
            PayTypeID Text Not Null Default '', PayType Text Not Null Default '',
            CreditCardTypeID Text Not Null Default '', CreditCardType Text Not Null Default '',
            CreditCardNo Text Not Null Default '', ExpireMonth Integer Not Null Default 0,
            ExpireYear Integer Not Null Default 2010, NameOnCard Text Not Null Default '',
            RefNo Text Not Null Default '', CurrencyTypeID Text Not Null Default '',
            CurrencyType Text Not Null Default '', ForeignSymbol Text Not Null Default '',
            ForeignExchangeRate Real Not Null Default 0, ForeignTotal Real Not Null Default 0,
            Total Real Not Null Default 0, PayTime Text, ListOrder Integer Not Null Default 0,
            IsDelete Integer Not Null Default 0))",
        R"(Create Index ReservationPaymentByReservation On ReservationPayment(ReservationID, ListOrder))",
        // Internal bookkeeping of the program's own seed data (caption revisions).
        R"(Create Table DbMeta (Key Text Primary Key, "Value" Text Not Null Default ''))",
    };
    return statements;
}

// The free-room search reads the plan rows of all rates over a few days.
const QStringList& Version2() {
    static const QStringList statements = {
        R"(Create Index RatePlanByCurrencyDate On RatePlan(CurrencyID, RateDate))",
    };
    return statements;
}

// The reports sum a few columns of the live room-nights (room by room), service lines and
// bookings of a period; these indexes hold those columns, so a report never reads the rows.
const QStringList& Version3() {
    static const QStringList statements = {
        R"(Create Index RoomOccupationLiveByRoom On RoomOccupation(RoomID, OccupationDate, Rate)
            Where IsDelete = 0)",
        R"(Create Index ReservationServiceLiveByTime On ReservationService(
            ServiceTime, ServiceID, ServiceTypeID, Quantity, Subtotal) Where IsDelete = 0)",
        R"(Create Index ReservationLiveByBuildTime On Reservation(
            BuildTime, GuestID, Total, Paid, Balance) Where IsDelete = 0)",
    };
    return statements;
}

// The guests in the house are found by their status whatever their dates (a late departure
// still counts), without reading every booking of the years.
const QStringList& Version4() {
    static const QStringList statements = {
        R"(Create Index ReservationLiveByStatus On Reservation(Status) Where IsDelete = 0)",
    };
    return statements;
}

// Invoices to a company carry its tax number.
const QStringList& Version5() {
    static const QStringList statements = {
        R"(Alter Table Company Add Column TaxNumber Text Not Null Default '')",
    };
    return statements;
}

// Every record a dialog edits carries a version its saves count up and check, and who changed
// it last and when, so a save from an older copy is refused instead of undoing another desk's
// change. Rows stored before start at version 1.
const QStringList& Version6() {
    static const QStringList statements = [] {
        QStringList list;
        for (const char* table : {"Department", "Staff", "Role", "Lookup", "Company", "RoomType",
                                  "Room", "RoomRate", "Service", "TaxRatio", "SysCurrency"}) {
            const QString name = QString::fromLatin1(table);
            list << QStringLiteral("Alter Table %1 Add Column UpdateTime Text").arg(name)
                 << QStringLiteral("Alter Table %1 Add Column UpdatorID Text Not Null Default ''")
                        .arg(name)
                 << QStringLiteral("Alter Table %1 Add Column Updator Text Not Null Default ''")
                        .arg(name);
        }
        for (const char* table :
             {"Department", "Staff", "Role", "Lookup", "Company", "RoomType", "Room", "RoomRate",
              "Service", "TaxRatio", "SysCurrency", "Guest", "Reservation"}) {
            list << QStringLiteral(
                        "Alter Table %1 Add Column RowVersion Integer Not Null Default 1")
                        .arg(QString::fromLatin1(table));
        }
        // A setting changes one value at a time; who changed it last is kept beside it.
        list << QStringLiteral("Alter Table SysConfig Add Column UpdateTime Text")
             << QStringLiteral("Alter Table SysConfig Add Column Updator Text Not Null Default ''");
        return list;
    }();
    return statements;
}

// The file's full-text tables of the guest search, each with the guest columns it indexes: one
// per search field, so that a name search does not read the trigrams of e-mails too.
struct TSearchTable {
    const char* Table;
    const char* Columns;
};
constexpr TSearchTable SearchTables[] = {
    {"GuestSearchName", "Name"},
    {"GuestSearchEmail", "Email"},
    {"GuestSearchPhone", "Phone1, Phone2"},
};

// Guests are searched by any part of their name, e-mail or phone through an index of the
// trigrams of their search forms, so a search reads the few rows that hold all trigrams of the text
// instead of folding every guest. The file keeps them in full-text tables (their rows named by a
// key table, since the guest's own row number may change), written by the guest store beside each
// save; the server indexes the search form of the columns themselves. A server where the desk may
// not add the trigram extension searches without the index, as before.
const QStringList& Version7(SqlDialect::TEngine engine) {
    static const QStringList file = [] {
        QStringList list{
            R"(Create Table GuestSearchRow (SearchID Integer Primary Key, GuestID Text Not Null Unique))"};
        for (const TSearchTable& search : SearchTables) {
            list << QStringLiteral(
                        "Create Virtual Table %1 Using fts5(%2, tokenize = 'trigram "
                        "case_sensitive 1')")
                        .arg(QString::fromLatin1(search.Table),
                             QString::fromLatin1(search.Columns));
        }
        return list + RebuildDerived(SqlDialect::TEngine::File);
    }();
    static const QStringList server = [] {
        QString indexes;
        for (const char* column : {"Name", "Email", "Phone1", "Phone2"}) {
            indexes += QStringLiteral(
                           "Create Index GuestSearch%1 On Guest Using gin ((FoldSearch("
                           "%1) Collate \"C\") gin_trgm_ops) Where IsDelete = 0; ")
                           .arg(QString::fromLatin1(column));
        }
        return QStringList{
            QStringLiteral("Do $$ Begin Create Extension If Not Exists pg_trgm; %1Exception "
                           "When insufficient_privilege Or undefined_file Or undefined_object "
                           "Then Null; End $$")
                .arg(indexes)};
    }();
    return engine == SqlDialect::TEngine::File ? file : server;
}

// The room grid, the free-room search and the day's occupancy read the live nights of a few
// dates: this index holds what they read, each date's nights side by side. The indexes dropped
// are covered by live ones for every statement of the program; left in place, they let sampled
// statistics steer the planner to them, and each of their rows then costs a read of the table.
const QStringList& Version8() {
    static const QStringList statements = {
        R"(Create Index RoomOccupationLiveByDate On RoomOccupation(
            OccupationDate, RoomID, ReservationID, ReservationStatus, CheckInDate, GuestName)
            Where IsDelete = 0)",
        R"(Drop Index If Exists RoomOccupationByDate)",
        R"(Drop Index If Exists RoomOccupationByRoomDate)",
        R"(Drop Index If Exists ReservationByBuildTime)",
        R"(Drop Index If Exists ReservationServiceByTime)",
    };
    return statements;
}

}  // namespace

int CurrentVersion() {
    return 8;
}

bool IsDerivedTable(const QString& name) {
    // The key table, the full-text tables and the tables these keep their index in.
    return name.startsWith(QStringLiteral("GuestSearch"), Qt::CaseInsensitive);
}

namespace {

// Fills the full-text tables from the key table's guests, those after filter.
QStringList FillSearchTables(const QString& filter) {
    QStringList list;
    for (const TSearchTable& search : SearchTables) {
        const QString columns = QString::fromLatin1(search.Columns);
        QStringList folded;
        for (const QString& column : columns.split(QStringLiteral(", "))) {
            folded << QStringLiteral("FoldSearch(g.%1)").arg(column);
        }
        list << QStringLiteral(
                    "Insert Into %1(rowid, %2) Select r.SearchID, %3 From "
                    "GuestSearchRow r Join Guest g On g.ID = r.GuestID%4")
                    .arg(QString::fromLatin1(search.Table), columns,
                         folded.join(QStringLiteral(", ")), filter);
    }
    return list;
}

}  // namespace

QStringList RebuildDerived(SqlDialect::TEngine engine) {
    if (engine == SqlDialect::TEngine::Server) {
        // Its indexes follow the rows by themselves.
        return {};
    }
    QStringList list;
    for (const TSearchTable& search : SearchTables) {
        list << QStringLiteral("Delete From %1").arg(QString::fromLatin1(search.Table));
    }
    list << QStringLiteral("Delete From GuestSearchRow")
         << QStringLiteral(
                "Insert Into GuestSearchRow(GuestID) Select ID From Guest Where IsDelete = 0")
         << FillSearchTables({});
    // One segment each: a search reads each trigram's list in one piece.
    for (const TSearchTable& search : SearchTables) {
        list << QStringLiteral("Insert Into %1(%1) Values ('optimize')")
                    .arg(QString::fromLatin1(search.Table));
    }
    return list;
}

QStringList ReindexGuest(SqlDialect::TEngine engine) {
    if (engine == SqlDialect::TEngine::Server) {
        return {};
    }
    QStringList list;
    for (const TSearchTable& search : SearchTables) {
        list << QStringLiteral(
                    "Delete From %1 Where rowid = (Select SearchID From GuestSearchRow "
                    "Where GuestID = ?)")
                    .arg(QString::fromLatin1(search.Table));
    }
    list << QStringLiteral("Delete From GuestSearchRow Where GuestID = ?")
         << QStringLiteral(
                "Insert Into GuestSearchRow(GuestID) Select ID From Guest Where ID = ? "
                "And IsDelete = 0")
         << FillSearchTables(QStringLiteral(" Where r.GuestID = ?"));
    return list;
}

QStringList Migration(int targetVersion, SqlDialect::TEngine engine) {
    switch (targetVersion) {
        case 1:
            return Version1();
        case 2:
            return Version2();
        case 3:
            return Version3();
        case 4:
            return Version4();
        case 5:
            return Version5();
        case 6:
            return Version6();
        case 7:
            return Version7(engine);
        case 8:
            return Version8();
        default:
            return {};
    }
}

}  // namespace Schema
