/*
 * Builds the fixed table of report sections, one builder function per section, each filling a
 * TReportDefinition with its form name, search pane options, grid columns, footer totals, chart
 * and loader. In each builder a local enum numbers the grid columns in display order, so its
 * enumerators serve as the Column of columns, totals and chart alike, while the last field of a
 * column is the index into the row's stored values, which need not equal the grid position.
 * ReportDefinitions builds the list on its first call and hands back the same static vector
 * afterwards.
 */
#include "reports/ReportDefinition.h"
#include "stores/FrameManager.h"

namespace {

using K = TReportValue;
using TKind = TGridFooter::TKind;

// A sum's caption defaults to empty; an empty key makes the form's LoadFooter show only the
// number.
TReportTotal Sum(int column, TReportCaption caption = {}) {
    return {TKind::Sum, column, std::move(caption)};
}

// A count always takes a caption, since the footer writes it after the number, as in "12 Room(s)".
TReportTotal Count(int column, TReportCaption caption) {
    return {TKind::Count, column, std::move(caption)};
}

// The top ten rows of a report by revenue, as horizontal bars.
TChartSpec TopTen(int label, int value) {
    // CountedValues stays empty, as only Counts charts read it.
    return {TChartKind::TopTen, label, value, {}};
}

// Every revenue chart uses this key with its own default text; keys are looked up under each
// section's name, so the same key gives a separate translation per section.
const TReportCaption RevenueTitle{QStringLiteral("ReportChart"),
                                  QStringLiteral("Top 10 by revenue")};
const TReportCaption RevenueValue{QStringLiteral("ReportChartValue"), QStringLiteral("Total")};

TReportDefinition DailyOccupancy() {
    // Enum order is grid order, so Room is grid column 0 and Status grid column 6, each reading
    // the stored value of the same index.
    enum Column { Room, RoomType, Guest, Total, Paid, Balance, Status };
    TReportDefinition report;
    report.FormName = QStringLiteral("DailyOccupancyReportSectionForm");
    report.Title = QStringLiteral("Daily Occupancy");
    report.ExportName = QStringLiteral("DailyOccupancyReport");
    report.Period = TReportPeriod::Day;
    report.Columns = {
        {Room, QStringLiteral("colRoom"), QStringLiteral("Room"), K::Text, 0},
        {RoomType, QStringLiteral("colRoomType"), QStringLiteral("Room Type"), K::Text, 1},
        {Guest, QStringLiteral("colGuest"), QStringLiteral("Guest"), K::Text, 2},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 3},
        {Paid, QStringLiteral("colPaid"), QStringLiteral("Paid"), K::Money, 4},
        {Balance, QStringLiteral("colBalance"), QStringLiteral("Balance"), K::Money, 5},
        {Status, QStringLiteral("colStatus"), QStringLiteral("Status"), K::Caption, 6}};
    // The count on Room counts rows; the three money sums carry no caption and show only the money
    // format.
    report.Totals = {Count(Room, {QStringLiteral("RoomTotal"), QStringLiteral("Room(s)")}),
                     Sum(Total), Sum(Paid), Sum(Balance)};
    // A stay-over has no movement text.
    report.Chart = {
        TChartKind::Counts, Status, Status, {ReportText::CheckIn, QString(), ReportText::CheckOut}};
    // The chart counts rows by the Status column's edit-role text, which for a Caption column is
    // the raw stored text, not its translation.
    report.ChartTitle = {QStringLiteral("ReportChart"), QStringLiteral("Rooms by movement")};
    report.ChartValue = {QStringLiteral("ReportChartValue"), QStringLiteral("Rooms")};
    // Categories pair with CountedValues by position: CheckIn gives Arrivals, the empty text
    // Stay-overs and CheckOut Departures.
    report.ChartCategories = {{QStringLiteral("Arrivals"), QStringLiteral("Arrivals")},
                              {QStringLiteral("StayOvers"), QStringLiteral("Stay-overs")},
                              {QStringLiteral("Departures"), QStringLiteral("Departures")}};
    // Vertical puts the chart below the grid, where the form first sizes them 600 to 400.
    report.ChartPlacement = Qt::Vertical;
    // Only From is passed; for a Day period the form's Request also sets To equal to From.
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadDailyOccupancyReport(list, request.From);
    };
    return report;
}

TReportDefinition OccupancyRatio() {
    // Three grid columns: the status caption, the room-night count and the ratio already as a
    // percentage.
    enum Column { Status, RoomNum, Ratio };
    TReportDefinition report;
    report.FormName = QStringLiteral("OccupancyRatioReportSectionForm");
    report.Title = QStringLiteral("Occupancy Ratio");
    report.ExportName = QStringLiteral("OccupancyRatioReport");
    // The period is selected once at start and kept across language changes, so a period the user
    // picked survives a language switch.
    report.PeriodOnLanguage = false;
    report.Filter = TReportFilter{QStringLiteral("lblRoomType"), QStringLiteral("&Room Type"),
                                  QStringLiteral("edtRoomType")};
    // The key figures panel is loaded with the same filter, From and To as the grid.
    report.KeyFigures = true;
    report.Columns = {
        {Status, QStringLiteral("colStatus"), QStringLiteral("Status"), K::Caption, 0},
        {RoomNum, QStringLiteral("colRoomNum"), QStringLiteral("Room Night(s)"), K::Count, 1},
        {Ratio, QStringLiteral("colRatio"), QStringLiteral("Ratio"), K::Ratio, 2}};
    // A pie with one slice per row, labelled by Status and sized by RoomNum.
    report.Chart = {TChartKind::Share, Status, RoomNum, {}};
    report.ChartTitle = {QStringLiteral("ReportChart"), QStringLiteral("Room-nights")};
    report.ChartValue = {QStringLiteral("ReportChartValue"), QStringLiteral("Room Night(s)")};
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadOccupancyRatioReport(list, request.Filter, request.From, request.To);
    };
    return report;
}

TReportDefinition Reservation() {
    enum Column {
        ReservationCode,
        CheckIn,
        CheckOut,
        NightNum,
        Room,
        RoomType,
        Guest,
        RoomTotal,
        ServiceTotal,
        Total,
        Tax,
        Status
    };
    TReportDefinition report;
    report.FormName = QStringLiteral("ReservationReportSectionForm");
    report.Title = QStringLiteral("Reservation Report");
    report.ExportName = QStringLiteral("ReservationReport");
    // Starts on entry 5 of the past period list instead of entry 0.
    report.InitialPeriod = 5;
    // Gives the search pane the date-kind menu button in place of the period label, and the
    // only-checked-out box.
    report.DateKind = true;
    report.Columns = {
        {ReservationCode, QStringLiteral("colReservationCode"), QStringLiteral("Reservation Code"),
         K::Text, 0},
        {CheckIn, QStringLiteral("colCheckIn"), QStringLiteral("Check In"), K::Text, 1},
        {CheckOut, QStringLiteral("colCheckOut"), QStringLiteral("Check Out"), K::Text, 2},
        {NightNum, QStringLiteral("colNightNum"), QStringLiteral("Night Num"), K::Count, 3},
        {Room, QStringLiteral("colRoom"), QStringLiteral("Room"), K::Text, 4},
        {RoomType, QStringLiteral("colRoomType"), QStringLiteral("Room Type"), K::Text, 5},
        {Guest, QStringLiteral("colGuest"), QStringLiteral("Guest"), K::Text, 6},
        {RoomTotal, QStringLiteral("colRoomTotal"), QStringLiteral("Room Total"), K::Money, 7},
        {ServiceTotal, QStringLiteral("colServiceTotal"), QStringLiteral("Service Total"), K::Money,
         8},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 9},
        {Tax, QStringLiteral("colTax"), QStringLiteral("Tax"), K::Money, 10},
        {Status, QStringLiteral("colStatus"), QStringLiteral("Status"), K::Status, 11}};
    // The night sum is a Count column, so the form formats it ",0" followed by a space and the
    // caption, as in "37 Night(s)"; the money sums have no caption.
    report.Totals = {Count(ReservationCode,
                           {QStringLiteral("ReservationTotal"), QStringLiteral("Reservation(s)")}),
                     Sum(NightNum, {QStringLiteral("NightTotal"), QStringLiteral("Night(s)")}),
                     Sum(RoomTotal),
                     Sum(ServiceTotal),
                     Sum(Total),
                     Sum(Tax)};
    // Cancelled reservations are never listed.
    report.Chart = {
        TChartKind::Counts,
        Status,
        Status,
        {QStringLiteral("New"), QStringLiteral("Confirmed"), QStringLiteral("Modify"),
         QStringLiteral("CheckIn"), QStringLiteral("CheckOut"), QStringLiteral("NoShow")}};
    // The counted values are status names as the Status column's edit role gives them, and
    // cancelled ones are absent from the list.
    report.ChartTitle = {QStringLiteral("ReportChart"), QStringLiteral("Reservations by status")};
    report.ChartValue = {QStringLiteral("ReportChartValue"), QStringLiteral("Reservations")};
    // Each status name is both the caption key and its default, so categories match CountedValues
    // in count and order by construction.
    for (const QString& status : report.Chart.CountedValues) {
        report.ChartCategories.push_back({status, status});
    }
    report.ChartPlacement = Qt::Vertical;
    // The reservation loader also takes the chosen date kind and the only-checked-out flag.
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadReservationReport(list, request.DateKind, request.OnlyCheckOut,
                                                request.From, request.To);
    };
    return report;
}

// The room report reuses the service column names with room captions, and filters by room text.
TReportDefinition Room() {
    enum Column { ServiceName, ServiceType, Quantity, Total };
    TReportDefinition report;
    report.FormName = QStringLiteral("RoomReportSectionForm");
    report.Title = QStringLiteral("Room Report");
    report.ExportName = QStringLiteral("RoomReport");
    report.Filter = TReportFilter{QStringLiteral("lblRoom"), QStringLiteral("&Room"),
                                  QStringLiteral("edtRoom")};
    report.Columns = {
        {ServiceName, QStringLiteral("colServiceName"), QStringLiteral("Room"), K::Text, 0},
        {ServiceType, QStringLiteral("colServiceType"), QStringLiteral("Room Type"), K::Text, 1},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Room Night(s)"), K::Count, 2},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 3}};
    // The total's caption comes before the money format, so the footer reads "Total = " followed
    // by the sum.
    report.Totals = {Sum(Quantity),
                     Sum(Total, {QStringLiteral("TotalFooter"), QStringLiteral("Total = ")})};
    // The ten rooms with the highest Total, labelled by the first grid column.
    report.Chart = TopTen(ServiceName, Total);
    // Same key as the other revenue charts, with this section's own default title.
    report.ChartTitle = {RevenueTitle.Key, QStringLiteral("Top 10 rooms by revenue")};
    report.ChartValue = RevenueValue;
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        // The trimmed filter text and the period reach the store unchanged.
        manager.Reports().LoadRoomReport(list, request.Filter, request.From, request.To);
    };
    return report;
}

TReportDefinition Service() {
    enum Column { ServiceName, ServiceType, Quantity, Total };
    TReportDefinition report;
    report.FormName = QStringLiteral("ServiceReportSectionForm");
    report.Title = QStringLiteral("Service Report");
    report.ExportName = QStringLiteral("ServiceReport");
    // The service report filters by service text, with its own label and editor names.
    report.Filter = TReportFilter{QStringLiteral("lblService"), QStringLiteral("&Service"),
                                  QStringLiteral("edtService")};
    report.Columns = {
        {ServiceName, QStringLiteral("colServiceName"), QStringLiteral("Service Name"), K::Text, 0},
        {ServiceType, QStringLiteral("colServiceType"), QStringLiteral("Type"), K::Text, 1},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Quantity"), K::Count, 2},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 3}};
    report.Totals = {Sum(Quantity), Sum(Total)};
    // Bars for the ten services with the highest Total, labelled by service name.
    report.Chart = TopTen(ServiceName, Total);
    report.ChartTitle = {RevenueTitle.Key, QStringLiteral("Top 10 services by revenue")};
    report.ChartValue = RevenueValue;
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadServiceReport(list, request.Filter, request.From, request.To);
    };
    return report;
}

TReportDefinition ServiceType() {
    // No is a rank column of kind RowNo with no value index, so the stored values start at 0 with
    // ServiceType at grid column 1; grid position and value index differ by one here.
    enum Column { No, ServiceType, Quantity, Total };
    TReportDefinition report;
    report.FormName = QStringLiteral("ServiceTypeReportSectionForm");
    report.Title = QStringLiteral("Service Type Report");
    report.ExportName = QStringLiteral("ServiceTypeReport");
    report.Columns = {
        {No, QStringLiteral("colNo"), QStringLiteral("No."), K::RowNo},
        {ServiceType, QStringLiteral("colServiceType"), QStringLiteral("Type"), K::Text, 0},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Quantity"), K::Count, 1},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 2}};
    report.Totals = {Sum(Quantity), Sum(Total)};
    // The chart label column is grid column 1, the service type, not the rank.
    report.Chart = TopTen(ServiceType, Total);
    report.ChartTitle = {RevenueTitle.Key, QStringLiteral("Top 10 service types by revenue")};
    report.ChartValue = RevenueValue;
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        // This loader takes no filter, since the section defines none.
        manager.Reports().LoadServiceTypeReport(list, request.From, request.To);
    };
    return report;
}

TReportDefinition Guest() {
    // Nine columns, of which Quantity, Total, Paid and Balance are totalled.
    enum Column { GuestName, GuestType, Email, Phone1, Phone2, Quantity, Total, Paid, Balance };
    TReportDefinition report;
    report.FormName = QStringLiteral("GuestReportSectionForm");
    report.Title = QStringLiteral("Guest Report");
    report.ExportName = QStringLiteral("GuestReport");
    report.Columns = {
        {GuestName, QStringLiteral("colGuestName"), QStringLiteral("Guest Name"), K::Text, 0},
        {GuestType, QStringLiteral("colGuestType"), QStringLiteral("Type"), K::Text, 1},
        {Email, QStringLiteral("colEmail"), QStringLiteral("Email"), K::Text, 2},
        {Phone1, QStringLiteral("colPhone1"), QStringLiteral("Phone1"), K::Text, 3},
        {Phone2, QStringLiteral("colPhone2"), QStringLiteral("Phone2"), K::Text, 4},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Quantity"), K::Count, 5},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 6},
        {Paid, QStringLiteral("colPaid"), QStringLiteral("Paid"), K::Money, 7},
        {Balance, QStringLiteral("colBalance"), QStringLiteral("Balance"), K::Money, 8}};
    report.Totals = {Sum(Quantity), Sum(Total), Sum(Paid), Sum(Balance)};
    report.Chart = TopTen(GuestName, Total);
    report.ChartTitle = {RevenueTitle.Key, QStringLiteral("Top 10 guests by revenue")};
    report.ChartValue = RevenueValue;
    // Placed below the grid, leaving the width to the wide guest columns.
    report.ChartPlacement = Qt::Vertical;
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadGuestReport(list, request.From, request.To);
    };
    return report;
}

TReportDefinition Country() {
    // Country, quantity and three money figures, each stored at the index equal to its grid
    // position.
    enum Column { CountryName, Quantity, Total, Paid, Balance };
    TReportDefinition report;
    report.FormName = QStringLiteral("CountryReportSectionForm");
    report.Title = QStringLiteral("Country Report");
    report.ExportName = QStringLiteral("CountryReport");
    report.Columns = {
        {CountryName, QStringLiteral("colCountry"), QStringLiteral("Country"), K::Text, 0},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Quantity"), K::Count, 1},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 2},
        {Paid, QStringLiteral("colPaid"), QStringLiteral("Paid"), K::Money, 3},
        {Balance, QStringLiteral("colBalance"), QStringLiteral("Balance"), K::Money, 4}};
    report.Totals = {Sum(Quantity), Sum(Total), Sum(Paid), Sum(Balance)};
    // Ten countries with the highest Total, labelled by country name.
    report.Chart = TopTen(CountryName, Total);
    report.ChartTitle = {RevenueTitle.Key, QStringLiteral("Top 10 countries by revenue")};
    report.ChartValue = RevenueValue;
    report.Load = [](TFrameManager& manager, TReportList& list, const TReportRequest& request) {
        manager.Reports().LoadCountryReport(list, request.From, request.To);
    };
    return report;
}

// The daily and the monthly sale differ only in their period column.
TReportDefinition Sale(bool daily) {
    // The period column holds a date or a month text as given by the loader.
    enum Column { Period, Quantity, Total };
    TReportDefinition report;
    // Both the form name and export name derive from this stem, as in "DailySaleReportSectionForm"
    // and "DailySaleReport".
    const QString name = daily ? QStringLiteral("DailySale") : QStringLiteral("MonthlySale");
    report.FormName = name + QStringLiteral("ReportSectionForm");
    report.Title =
        daily ? QStringLiteral("Daily Sale Report") : QStringLiteral("Monthly Sale Report");
    report.ExportName = name + QStringLiteral("Report");
    // Daily starts on period entry 0, monthly on entry 5.
    report.InitialPeriod = daily ? 0 : 5;
    report.Columns = {
        {Period, daily ? QStringLiteral("colDate") : QStringLiteral("colMonth"),
         daily ? QStringLiteral("Date") : QStringLiteral("Month"), K::Text, 0},
        {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Quantity"), K::Count, 1},
        {Total, QStringLiteral("colTotal"), QStringLiteral("Total"), K::Money, 2}};
    report.Totals = {Sum(Quantity), Sum(Total)};
    // The period text labels each bar and Total is its height, one bar per grid row.
    report.Chart = {TChartKind::OverTime, Period, Total, {}};
    report.ChartTitle = {RevenueTitle.Key, daily ? QStringLiteral("Sales per day")
                                                 : QStringLiteral("Sales per month")};
    report.ChartValue = RevenueValue;
    // The flag is captured by value, so each of the two definitions keeps its own choice of
    // loader.
    report.Load = [daily](TFrameManager& manager, TReportList& list,
                          const TReportRequest& request) {
        if (daily) {
            manager.Reports().LoadDailySaleReport(list, request.From, request.To);
        } else {
            manager.Reports().LoadMonthlySaleReport(list, request.From, request.To);
        }
    };
    return report;
}

}  // namespace

// A function-local static, built once on the first call; later calls return the same vector, so
// references to its definitions stay valid.
const std::vector<TReportDefinition>& ReportDefinitions() {
    static const std::vector<TReportDefinition> reports = {
        DailyOccupancy(), OccupancyRatio(), Reservation(), Room(),     Service(),
        ServiceType(),    Guest(),          Country(),     Sale(true), Sale(false)};
    return reports;
}
