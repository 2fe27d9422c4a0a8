/*
 * Drives every report section form against a small hotel that SetUp writes straight into the test
 * database with SQL, and checks each report's rows, footer, chart and Excel export. The fixture's
 * Room and Guest helpers must run before Stay, which copies names and room types from those rows.
 * Nights and Line then add the room-nights and service lines that the reports total. Open builds a
 * section from the report definition with the matching form name. Row, Footer and SetPeriod read
 * and set the section's widgets. Export scripts the export dialog and points the save-file seam at
 * a temporary directory; TearDown resets the seams after each test.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "reports/KeyFiguresPanel.h"
#include "reports/ReportChart.h"
#include "reports/ReportSectionForm.h"
#include "reservations/Reservation.h"
#include "settings/Lookup.h"

namespace {

// Every seeded night, stay and period falls in May of one fixed year, so each expected row can be
// worked out by hand.
QDate May(int day) {
    return QDate(2026, 5, day);
}

// Linear search by form name over the report definitions.
const TReportDefinition& Definition(const QString& formName) {
    for (const TReportDefinition& report : ReportDefinitions()) {
        if (report.FormName == formName) {
            return report;
        }
    }
    // A missing form name records a non-fatal failure and returns the first definition, so the
    // caller still gets a valid reference and the test reports the name.
    ADD_FAILURE() << "no report " << qPrintable(formName);
    return ReportDefinitions().front();
}

// A small hotel whose report rows are worked out by hand in the cases below.
//
// Rooms "101" (Double Room) and "201" (Single); guests Ana (Spain) and Ben (France).
//  res  guest room status     booked            stay           nights (rate)   room serv total paid
//  R1   Ana   101  CheckIn    04-01 09:00       05-10 - 05-13  10, 11, 12 (100)  300  20   352 100
//  R2   Ben   201  CheckOut   04-01 18:30       05-12 - 05-14  12 (150), 13 (210) 360 40   400 400
//  R3   Ben   101  Confirmed  05-02 10:00       05-14 - 05-15  14 (120)          120   0   120 0
// Service lines: R1 05-11 Breakfast 2 20.00; R2 05-12 Laundry 1 15.00; R2 05-13 Breakfast 1
// 10.00 (Breakfast is "Food", Laundry "Cleaning").
class ReportSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.LoginAdmin();
        // Sets the currency mask to "$" and saves it before anything is formatted, which is why
        // every money cell below reads like "$352.00".
        fm.Settings().SetSettingStr(QStringLiteral("Config"), QStringLiteral("CurrencyMask"),
                                    QStringLiteral("$"));
        ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
        Room("R101", "101", "Double Room");
        Room("R201", "201", "Single");
        Guest("GA", "Ana Ruiz", "Spain");
        Guest("GB", "Ben Okafor", "France");
        // The amounts are RoomTotal, ServiceTotal, Tax, Total, Paid and Balance in that order; for
        // R1, 300 + 20 + 32 = 352 total and 352 - 100 paid = 252 balance.
        Stay("R1", ReservationStatus::CheckIn, "GA", "R101", "2026-04-01 09:00:00", May(10),
             May(13), {300, 20, 32, 352, 100, 252});
        Nights("R1", "R101", {{May(10), 100}, {May(11), 100}, {May(12), 100}});
        Stay("R2", ReservationStatus::CheckOut, "GB", "R201", "2026-04-01 18:30:00", May(12),
             May(14), {360, 40, 0, 400, 400, 0});
        Nights("R2", "R201", {{May(12), 150}, {May(13), 210}});
        Stay("R3", ReservationStatus::Confirmed, "GB", "R101", "2026-05-02 10:00:00", May(14),
             May(15), {120, 0, 0, 120, 0, 120});
        Nights("R3", "R101", {{May(14), 120}});
        // Service types are Lookup rows of type ltServiceType, and the Service rows point at them
        // by ID and also repeat the type name.
        Exec("Insert Into Lookup(ID, LookupName, LookupTypeID) Values(?, ?, ?)",
             {"TF", "Food", ltServiceType});
        Exec("Insert Into Lookup(ID, LookupName, LookupTypeID) Values(?, ?, ?)",
             {"TC", "Cleaning", ltServiceType});
        Exec("Insert Into Service(ID, Name, ServiceTypeID, ServiceType) Values(?, ?, ?, ?)",
             {"SB", "Breakfast", "TF", "Food"});
        Exec("Insert Into Service(ID, Name, ServiceTypeID, ServiceType) Values(?, ?, ?, ?)",
             {"SL", "Laundry", "TC", "Cleaning"});
        // R1's breakfast is quantity 2 for 20.00, so Line stores a rate of 10.00.
        Line("R1", "2026-05-11 08:00:00", "SB", "Breakfast", "TF", 2, 20);
        Line("R2", "2026-05-12 10:00:00", "SL", "Laundry", "TC", 1, 15);
        Line("R2", "2026-05-13 08:00:00", "SB", "Breakfast", "TF", 1, 10);
    }
    // Export replaces the save-file seam, so resetting here keeps one test's file name from
    // leaking into the next.
    void TearDown() override { ResetUiSeams(); }

    // Binds parameters by position in list order. A failed statement stops only this helper
    // (ASSERT in a void function), and the SQL error text is shown.
    void Exec(const char* sql, const QVariantList& params) {
        QSqlQuery query(db.DataModule().Database());
        query.prepare(QString::fromLatin1(sql));
        for (const QVariant& value : params) {
            // QDate values are bound as ISO text such as "2026-05-10", while every other value is
            // passed through unchanged.
            query.addBindValue(value.typeId() == QMetaType::QDate
                                   ? QVariant(value.toDate().toString(Qt::ISODate))
                                   : value);
        }
        ASSERT_TRUE(query.exec()) << qPrintable(query.lastError().text());
    }
    // Name and RoomNo both get the room number, and RoomTypeID and RoomType both get the type
    // name.
    void Room(const char* id, const char* name, const char* type) {
        Exec("Insert Into Room(ID, Name, RoomNo, RoomTypeID, RoomType) Values(?, ?, ?, ?, ?)",
             {id, name, name, type, type});
    }
    void Guest(const char* id, const char* name, const char* country) {
        Exec("Insert Into Guest(ID, Name, Email, Country) Values(?, ?, ?, ?)",
             {id, name, QStringLiteral("%1@mail.test").arg(QString::fromLatin1(id)), country});
    }
    void Stay(const char* id, int status, const char* guestID, const char* roomID,
              const char* booked, const QDate& checkIn, const QDate& checkOut,
              std::array<double, 6> amounts) {
        // These three lookups read rows inserted by Room and Guest, so an unknown ID yields an
        // empty name rather than an error here.
        const QString guest =
            db.Scalar(QStringLiteral("Select Name From Guest Where ID = ?"), {guestID}).toString();
        const QString room =
            db.Scalar(QStringLiteral("Select Name From Room Where ID = ?"), {roomID}).toString();
        const QString type =
            db.Scalar(QStringLiteral("Select RoomType From Room Where ID = ?"), {roomID})
                .toString();
        // Code is set to the ID, so report rows show "R1", "R2" and "R3" as reservation codes.
        Exec(
            "Insert Into Reservation(ID, Code, Status, BuildTime, CheckInDate, CheckOutDate, "
            "RoomID, Room, RoomTypeID, RoomType, GuestID, GuestName, RoomTotal, ServiceTotal, "
            "Tax, Total, Paid, Balance) Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            {id, id, status, booked, checkIn, checkOut, roomID, room, type, type, guestID, guest,
             amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5]});
    }
    void Nights(const char* reservationID, const char* roomID,
                const std::vector<std::pair<QDate, double>>& nights) {
        for (const auto& [night, rate] : nights) {
            // The row ID joins the reservation and the ISO night, e.g. "R1" and "2026-05-10" give
            // "R12026-05-10", unique per reservation and night.
            Exec(
                "Insert Into RoomOccupation(ID, RoomID, ReservationID, OccupationDate, Rate) "
                "Values(?, ?, ?, ?, ?)",
                {QString::fromLatin1(reservationID) + night.toString(Qt::ISODate), roomID,
                 reservationID, night, rate});
        }
    }
    void Line(const char* reservationID, const char* time, const char* serviceID, const char* name,
              const char* typeID, int quantity, double subtotal) {
        // The ID joins the reservation and the service time, and Rate is subtotal ÷ quantity, e.g.
        // 20 / 2 = 10.
        Exec(
            "Insert Into ReservationService(ID, ReservationID, ServiceTime, ServiceID, "
            "ServiceName, ServiceTypeID, Rate, Quantity, Subtotal) Values(?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            {QString::fromLatin1(reservationID) + QString::fromLatin1(time), reservationID, time,
             serviceID, name, typeID, subtotal / quantity, quantity, subtotal});
    }

    // InitSection runs before the section is returned, so callers get a section with its widgets
    // set up but no search run yet.
    std::unique_ptr<TReportSectionForm> Open(const QString& formName) {
        auto section = std::make_unique<TReportSectionForm>(fm, nullptr, Definition(formName));
        section->InitSection();
        // Gives every section the same 1366×768 size before it is shown or searched.
        section->resize(1366, 768);
        return section;
    }

    // Types the period as a user would: the combo then shows "Custom".
    static void SetPeriod(TReportSectionForm& section, const QDate& from, const QDate& to) {
        // From is set before To; the reversed-period test uses this same order with From after To.
        Find<QDateEdit>(&section, QStringLiteral("edtFrom"))->setDate(from);
        Find<QDateEdit>(&section, QStringLiteral("edtTo"))->setDate(to);
    }

    // Collects the display text of every column of one grid row, so money and dates compare as the
    // user sees them.
    static QStringList Row(const TReportSectionForm& section, int row) {
        QStringList texts;
        const QAbstractItemModel* model = section.Grid()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            texts << model->index(row, column).data().toString();
        }
        return texts;
    }

    static QString Footer(TReportSectionForm& section, const char* columnName) {
        // The cast relies on the grid's model being a TListDataSourceBase, so a column can be
        // found by its name.
        const auto* source = static_cast<const TListDataSourceBase*>(section.Grid()->model());
        return GridFooter(section.Grid())->Text(source->ColumnOf(QString::fromLatin1(columnName)));
    }

    // Exports through the dialog as a user would and says whether the file was written.
    bool Export(TReportSectionForm& section, const QString& fileName) {
        // The target lies inside the temporary directory, so an earlier test's file cannot make
        // QFile::exists pass.
        exportName = dir.filePath(fileName);
        // Answers the export form by clicking its export button and rejects any other dialog. The
        // script is a local, so it ends when Export returns.
        TDialogScript script([](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("ExportForm")) {
                return TDialogScript::Click(dialog, QStringLiteral("btnExport"));
            }
            return TDialogScript::Reject(dialog);
        });
        // Skips the native save dialog: the seam returns exportName whatever caption, folder or
        // filter is asked for.
        UiSeams().getSaveFileName = [this](QWidget*, const QString&, const QString&,
                                           const QString&) { return exportName; };
        // Export goes through the section's own action, as the toolbar would, rather than through
        // a direct call.
        section.ExportExcelAction()->trigger();
        // Only whether the file exists is checked, not what it contains.
        return QFile::exists(exportName);
    }

    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    QTemporaryDir dir;
    QString exportName;
};

// Table-driven test: one Case per report, with the expected rows, the footer texts by column, and
// the chart labels and values.
TEST_F(ReportSectionsTest, EachReportSearchesTotalsChartsAndExports) {
    struct Case {
        const char* form;
        std::function<void(TReportSectionForm&)> choose;
        std::vector<QStringList> rows;
        std::vector<std::pair<const char*, const char*>> footer;
        QStringList chartLabels;
        QList<double> chartValues;
    };
    // Builds a choose step that only types the period. The daily occupancy case sets its single
    // date instead.
    const auto period = [](QDate from, QDate to) {
        return [from, to](TReportSectionForm& section) { SetPeriod(section, from, to); };
    };
    // Worked example for the occupancy ratio from the 10th to the 16th: 2 rooms × 7 days = 14
    // room-nights; sold are R1 3 + R2 2 + R3 1 = 6. That gives 6/14 = 42.86% occupied and 8
    // vacant, 57.14%. Room 101 earns 300 + 120 = 420 over 4 nights. The guest rows put Ben's 400 +
    // 120 = 520 ahead of Ana's 352. The sales rows group R1 and R2 under their shared booking day,
    // 352 + 400 = 752.
    const std::vector<Case> cases = {
        {"DailyOccupancyReportSectionForm",
         [](TReportSectionForm& section) {
             // On the 12th Ana's R1 stays over in 101 and Ben's R2 arrives in 201; R3 starts on
             // the 14th, so only two rows show, totalling 352 + 400 = 752.
             Find<QDateEdit>(&section, QStringLiteral("edtOccupancyDate"))->setDate(May(12));
         },
         {{"101", "Double Room", "Ana Ruiz", "$352.00", "$100.00", "$252.00", ""},
          {"201", "Single", "Ben Okafor", "$400.00", "$400.00", "$0.00", "Check In"}},
         {{"colRoom", "2 Room(s)"}, {"colTotal", "$752.00"}, {"colBalance", "$252.00"}},
         {"Arrivals", "Stay-overs", "Departures"},
         {1, 1, 0}},
        {"OccupancyRatioReportSectionForm",
         period(May(10), May(16)),
         {{"Occupancy", "6", "42.86%"}, {"Vacancy", "8", "57.14%"}},
         {},
         {"Occupancy", "Vacancy"},
         {6, 8}},
        {"ReservationReportSectionForm",
         period(QDate(2026, 4, 1), May(31)),
         {{"R1", "10/05/2026", "13/05/2026", "3", "101", "Double Room", "Ana Ruiz", "$300.00",
           "$20.00", "$352.00", "$32.00", "CheckIn"},
          {"R2", "12/05/2026", "14/05/2026", "2", "201", "Single", "Ben Okafor", "$360.00",
           "$40.00", "$400.00", "$0.00", "CheckOut"},
          {"R3", "14/05/2026", "15/05/2026", "1", "101", "Double Room", "Ben Okafor", "$120.00",
           "$0.00", "$120.00", "$0.00", "Confirmed"}},
         {{"colReservationCode", "3 Reservation(s)"},
          {"colNightNum", "6 Night(s)"},
          {"colTotal", "$872.00"},
          {"colTax", "$32.00"}},
         {"New", "Confirmed", "Modify", "CheckIn", "CheckOut", "NoShow"},
         {0, 1, 0, 1, 1, 0}},
        {"RoomReportSectionForm",
         period(May(10), May(16)),
         {{"101", "Double Room", "4", "$420.00"}, {"201", "Single", "2", "$360.00"}},
         {{"colQuantity", "6"}, {"colTotal", "Total = $780.00"}},
         {"101", "201"},
         {420, 360}},
        {"ServiceReportSectionForm",
         period(May(10), May(16)),
         {{"Breakfast", "Food", "3", "$30.00"}, {"Laundry", "Cleaning", "1", "$15.00"}},
         {{"colQuantity", "4"}, {"colTotal", "$45.00"}},
         {"Breakfast", "Laundry"},
         {30, 15}},
        {"ServiceTypeReportSectionForm",
         period(May(10), May(16)),
         {{"1", "Food", "3", "$30.00"}, {"2", "Cleaning", "1", "$15.00"}},
         {{"colQuantity", "4"}, {"colTotal", "$45.00"}},
         {"Food", "Cleaning"},
         {30, 15}},
        {"GuestReportSectionForm",
         period(QDate(2026, 4, 1), May(31)),
         {{"Ben Okafor", "", "GB@mail.test", "", "", "2", "$520.00", "$400.00", "$120.00"},
          {"Ana Ruiz", "", "GA@mail.test", "", "", "1", "$352.00", "$100.00", "$252.00"}},
         {{"colQuantity", "3"},
          {"colTotal", "$872.00"},
          {"colPaid", "$500.00"},
          {"colBalance", "$372.00"}},
         {"Ben Okafor", "Ana Ruiz"},
         {520, 352}},
        {"CountryReportSectionForm",
         period(QDate(2026, 4, 1), May(31)),
         {{"France", "2", "$520.00", "$400.00", "$120.00"},
          {"Spain", "1", "$352.00", "$100.00", "$252.00"}},
         {{"colQuantity", "3"}, {"colTotal", "$872.00"}},
         {"France", "Spain"},
         {520, 352}},
        {"DailySaleReportSectionForm",
         period(QDate(2026, 4, 1), May(31)),
         {{"2026-04-01", "2", "$752.00"}, {"2026-05-02", "1", "$120.00"}},
         {{"colQuantity", "3"}, {"colTotal", "$872.00"}},
         {"2026-04-01", "2026-05-02"},
         {752, 120}},
        {"MonthlySaleReportSectionForm",
         period(QDate(2026, 4, 1), May(31)),
         {{"2026-04", "2", "$752.00"}, {"2026-05", "1", "$120.00"}},
         {{"colQuantity", "3"}, {"colTotal", "$872.00"}},
         {"2026-04", "2026-05"},
         {752, 120}},
    };
    // Keeps the table the same size as the report definitions, so a report added without a case
    // fails here.
    ASSERT_EQ(cases.size(), ReportDefinitions().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Each report gets a fresh section, so no search state carries over between cases.
        auto section = Open(QString::fromLatin1(c.form));
        // Qt's model tester checks the grid model's consistency while the search fills it; Warning
        // mode reports a breach as a warning, not an abort.
        QAbstractItemModelTester tester(section->Grid()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        // Nothing runs before the user searches.
        EXPECT_EQ(section->Grid()->model()->rowCount(), 0);
        c.choose(*section);
        // The search runs through a click on the search button, as a user would.
        ClickButton(Find<QWidget>(section.get(), QStringLiteral("btnSearch")));
        // ASSERT, so a wrong row count stops this case before Row reads past the rows.
        ASSERT_EQ(section->Grid()->model()->rowCount(), static_cast<int>(c.rows.size()));
        for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
            EXPECT_EQ(Row(*section, row), c.rows[static_cast<std::size_t>(row)]) << row;
        }
        // Footers are checked only for the columns listed, and the occupancy ratio case lists
        // none.
        for (const auto& [column, text] : c.footer) {
            EXPECT_EQ(Footer(*section, column), QString::fromUtf8(text)) << column;
        }
        // Point count, labels and values are checked one by one, so a failure shows which part
        // differs.
        EXPECT_EQ(section->Chart()->PointCount(), c.chartLabels.size());
        EXPECT_EQ(section->Chart()->Labels(), c.chartLabels);
        EXPECT_EQ(section->Chart()->Values(), c.chartValues);
        // The expected file name is the definition's ExportName plus ".xlsx".
        EXPECT_TRUE(Export(*section, Definition(QString::fromLatin1(c.form)).ExportName +
                                         QStringLiteral(".xlsx")));
    }
    // Counts error reports from the whole loop, so a failing query in any report fails the test
    // even when its rows happened to match.
    EXPECT_EQ(db.ErrorReports(), 0);
}

// The key figures for room type "double" from the 10th to the 16th: 7 room-nights available, 4
// sold for 300 + 120 = 420. Occupancy is 4/7 = 57.14%, ADR is 420 / 4 = 105.00 and RevPAR is 420 /
// 7 = 60.00.
TEST_F(ReportSectionsTest, OccupancyRatioShowsTheKeyFiguresWithTheirFormulas) {
    auto section = Open(QStringLiteral("OccupancyRatioReportSectionForm"));
    SetPeriod(*section, May(10), May(16));
    // The padded, lower-case " double " is still expected to match the "Double Room" type.
    TypeInto(Find<QLineEdit>(section.get(), QStringLiteral("edtRoomType")),
             QStringLiteral(" double "));
    // Return in the room type field starts the search, so no search button is clicked here.
    QTest::keyClick(Find<QLineEdit>(section.get(), QStringLiteral("edtRoomType")), Qt::Key_Return);
    // One room over 7 days, 4 nights sold for 420.00.
    EXPECT_EQ(Row(*section, 0), QStringList({"Occupancy", "4", "57.14%"}));
    auto* figures = Find<TKeyFiguresPanel>(section.get(), QStringLiteral("grpKeyFigures"));
    const std::pair<const char*, const char*> expected[] = {{"lblRoomsAvailableValue", "7"},
                                                            {"lblRoomNightsSoldValue", "4"},
                                                            {"lblOccupancyValue", "57.14%"},
                                                            {"lblADRValue", "$105.00"},
                                                            {"lblRevPARValue", "$60.00"}};
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(figures->ValueText(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
        // Each value label must carry a tooltip; only the ADR caption's tooltip text is compared
        // exactly.
        EXPECT_FALSE(Find<QLabel>(figures, QString::fromLatin1(name))->toolTip().isEmpty());
    }
    EXPECT_EQ(Find<QLabel>(figures, QStringLiteral("lblADR"))->toolTip(),
              QStringLiteral("Average daily rate: room revenue ÷ room-nights sold"));
}

// Runs only over reports whose period is Past; the others are skipped.
TEST_F(ReportSectionsTest, AReversedPeriodShowsNoRowsAndNoNegativeFigures) {
    for (const TReportDefinition& report : ReportDefinitions()) {
        if (report.Period != TReportPeriod::Past) {
            continue;
        }
        SCOPED_TRACE(qPrintable(report.FormName));
        auto section = Open(report.FormName);
        // From the 16th back to the 10th: From is later than To.
        SetPeriod(*section, May(16), May(10));
        // RefreshSection is called directly, so no button click is involved.
        section->RefreshSection();
        EXPECT_EQ(section->Grid()->model()->rowCount(), 0);
        // A Counts chart keeps one point per counted value even with no rows, while any other
        // chart kind must be empty.
        EXPECT_EQ(section->Chart()->PointCount(),
                  report.Chart.Kind == TChartKind::Counts ? report.Chart.CountedValues.size() : 0);
        // Only reports that have a key figures panel check its rooms-available value.
        if (auto* figures = section->findChild<TKeyFiguresPanel*>()) {
            EXPECT_EQ(figures->ValueText(QStringLiteral("lblRoomsAvailableValue")),
                      QStringLiteral("0"));
        }
    }
}

// Covers the period button's date kinds, the check-out-only box, and how a language change resets
// the section.
TEST_F(ReportSectionsTest, ReservationReportDateKindsOnlyCheckOutAndTheLanguageReset) {
    auto section = Open(QStringLiteral("ReservationReportSectionForm"));
    auto* button = Find<QToolButton>(section.get(), QStringLiteral("btnPeriod"));
    auto* period = Find<QComboBox>(section.get(), QStringLiteral("cbbPeriod"));
    // The period combo starts at index 5, the entry that the Spanish check below reads as "Este
    // mes".
    EXPECT_EQ(period->currentIndex(), 5);
    EXPECT_TRUE(button->text().startsWith(QStringLiteral("&Booking Time")));

    // Arrivals from 13 May on: only R3.
    button->menu()->findChild<QAction*>(QStringLiteral("barCheckIn"))->trigger();
    // Picking the check-in kind also changes the button's tooltip.
    EXPECT_EQ(section->DateKind(), ReportDateKind::CheckIn);
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Check In Date")));
    // Check-ins from the 13th on: R1 (10th) and R2 (12th) fall before it, so only R3 (14th)
    // remains.
    SetPeriod(*section, May(13), May(31));
    // Return in the To date field starts the search.
    QTest::keyClick(Find<QDateEdit>(section.get(), QStringLiteral("edtTo")), Qt::Key_Return);
    ASSERT_EQ(section->Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Row(*section, 0).first(), QStringLiteral("R3"));

    // Check-outs from the 13th are R1 (13th), R2 (14th) and R3 (15th). The check-out-only box then
    // keeps R2, the one whose status is CheckOut.
    button->menu()->findChild<QAction*>(QStringLiteral("barCheckOut"))->trigger();
    auto* onlyCheckOut = Find<QCheckBox>(section.get(), QStringLiteral("chkOnlyCheckOut"));
    onlyCheckOut->setChecked(true);
    // Return on the check box searches again with both the date kind and the box applied.
    QTest::keyClick(onlyCheckOut, Qt::Key_Return);
    ASSERT_EQ(section->Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Row(*section, 0).first(), QStringLiteral("R2"));

    // A language change puts the booking time and "This month" back, in Spanish.
    period->setCurrentIndex(0);
    // LangIndex 2 is the setting that makes the captions below read in Spanish.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().ReloadCaptions();
    // The combo was moved to index 0 first, so index 5 afterwards shows LanguageChanged put it
    // back, and the date kind back to booking time.
    section->LanguageChanged();
    EXPECT_EQ(section->DateKind(), ReportDateKind::BookingTime);
    EXPECT_EQ(period->currentIndex(), 5);
    EXPECT_EQ(period->currentText(), QStringLiteral("Este mes"));
    // "This month" sets From to the first day of the current month.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtFrom"))->date(),
              QDate(today.year(), today.month(), 1));
    EXPECT_NE(button->text(), QStringLiteral("&Booking Time"));
    EXPECT_NE(Find<QGroupBox>(section.get(), QStringLiteral("grpGroups"))->title(),
              QStringLiteral("Reservation Report"));
}

// Checks that a language change relabels existing rows and the chart without searching again, and
// that the chart pane can be collapsed.
TEST_F(ReportSectionsTest, TheChartFollowsTheLanguageAndCanBeSplitAway) {
    auto section = Open(QStringLiteral("DailyOccupancyReportSectionForm"));
    Find<QDateEdit>(section.get(), QStringLiteral("edtOccupancyDate"))->setDate(May(12));
    // The 12th gives Ana staying over in 101 and Ben arriving in 201, so the chart counts are 1, 1
    // and 0.
    section->RefreshSection();
    ASSERT_EQ(section->Grid()->model()->rowCount(), 2);
    // Saving the setting alone does not change the section; ReloadCaptions and LanguageChanged
    // must both follow.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().ReloadCaptions();
    section->LanguageChanged();
    // The rows stay until the next search; their movement and the chart speak Spanish.
    ASSERT_EQ(section->Grid()->model()->rowCount(), 2);
    // Row 1 is Ben's arrival, whose movement text must no longer be the English "Check In".
    EXPECT_NE(Row(*section, 1).last(), QStringLiteral("Check In"));
    EXPECT_NE(section->Chart()->Labels().first(), QStringLiteral("Arrivals"));
    EXPECT_EQ(section->Chart()->Values(), QList<double>({1, 1, 0}));

    // The section must be shown before the splitter's sizes apply.
    auto* splitter = Find<QSplitter>(section.get(), QStringLiteral("ChartSplitter"));
    section->show();
    // Gives the whole width to the first pane and 0 to the chart pane.
    splitter->setSizes({1000, 0});
    EXPECT_TRUE(splitter->childrenCollapsible());
    EXPECT_EQ(splitter->sizes().last(), 0);
}

// On the 13th R1 checks out of 101 while R2 stays over in 201 until the 14th.
TEST_F(ReportSectionsTest, DailyOccupancyOnADepartureDay) {
    auto section = Open(QStringLiteral("DailyOccupancyReportSectionForm"));
    auto* day = Find<QDateEdit>(section.get(), QStringLiteral("edtOccupancyDate"));
    // R3 starts on the 14th, so it is not among the rows.
    day->setDate(May(13));
    section->RefreshSection();
    // Ana leaves, Ben stays over.
    ASSERT_EQ(section->Grid()->model()->rowCount(), 2);
    // Rows follow room order: 101 (Ana, leaving) first, then 201 (Ben, staying over, blank
    // movement).
    EXPECT_EQ(Row(*section, 0).last(), QStringLiteral("Check Out"));
    EXPECT_EQ(Row(*section, 1).last(), QString());
}

}  // namespace
