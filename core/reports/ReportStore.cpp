#include <QSqlQuery>

#include <cmath>
#include <functional>
#include <vector>

#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "reports/Report.h"
#include "reports/ReportStore.h"
#include "reservations/Reservation.h"
#include "settings/Lookup.h"

namespace {

// A period whose end lies before its start holds no day: every report over it is empty.
bool IsPeriod(const QDate& from, const QDate& to) {
    return from.isValid() && to.isValid() && from <= to;
}

// Empties the list of a report over a period that holds no day; true then.
bool Reversed(TReportList& list, const QDate& from, const QDate& to) {
    if (IsPeriod(from, to)) {
        return false;
    }
    list.Clear();
    return true;
}

SqlParams PeriodParams(const QDate& from, const QDate& to) {
    return {DateToSQL(from), DayEndToSQL(to)};
}

// Sums of amounts stored with two decimals lie within far less than half a cent of a whole
// cent, so the nearest cent is the amount; written as FloatToSQL writes it, without its cost
// for every cell of a long report.
QString MoneyText(const QVariant& value) {
    const double amount = value.toDouble();
    if (!TMoney::IsValidAmount(amount)) {
        return QStringLiteral("0.00");
    }
    const qint64 cents = std::llround(amount * 100.0);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100);
    text += u'.';
    text += QLatin1Char(static_cast<char>('0' + magnitude % 100 / 10));
    text += QLatin1Char(static_cast<char>('0' + magnitude % 10));
    return text;
}

QString DayText(const QDate& date) {
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

enum class TKind { Text, Count, Money };
using TKinds = std::vector<TKind>;

// The values of the current row, column by column in the given kinds.
QStringList RowValues(const QSqlQuery& query, const TKinds& kinds) {
    QStringList values;
    int column = 0;
    for (const TKind kind : kinds) {
        const QVariant value = query.value(column++);
        switch (kind) {
            case TKind::Text:
                values << value.toString();
                break;
            case TKind::Count:
                values << QString::number(value.toLongLong());
                break;
            case TKind::Money:
                values << MoneyText(value);
                break;
        }
    }
    return values;
}

using TRowValues = std::function<QStringList(const QSqlQuery&)>;

// Replaces the list by one numbered row per result row; empty when the statement fails.
bool LoadReport(TDatabase& fm, TReportList& list, const QString& sql, const SqlParams& params,
                const TRowValues& values) {
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!fm.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    std::vector<TReport> rows;
    while (query.next()) {
        rows.push_back({static_cast<int>(rows.size()) + 1, values(query)});
    }
    list.Assign(std::move(rows));
    return true;
}

bool LoadReport(TDatabase& fm, TReportList& list, const QString& sql, const SqlParams& params,
                const TKinds& kinds) {
    return LoadReport(fm, list, sql, params,
                      [&kinds](const QSqlQuery& query) { return RowValues(query, kinds); });
}

// "And <column contains filter> " with its parameter, or nothing for an empty filter.
QString ContainsFilter(const QString& column, const QString& filter, SqlParams& params) {
    const QString text = filter.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    params << TextFolding::SearchParam(text);
    return QStringLiteral("And ") + TextFolding::ContainsClause(column) + u' ';
}

// The days of the period on which live nights hold the room R (counted by count) and the price
// of those nights: two values of a row of rooms, each one short run of the index of the rooms'
// live nights by date with their price. Asked room by room rather than joined, as a join lets
// sampled statistics on the rooms make the engine sift every night of the years through a bloom
// filter first.
QString RoomNightValues(const TDatabase& fm, const QString& count, SqlParams& params,
                        const QDate& from, const QDate& to) {
    const QString nights = QStringLiteral("From RoomOccupation") +
                           fm.IndexedBy(QStringLiteral("RoomOccupationLiveByRoom")) +
                           QStringLiteral(
                               " Where RoomID = R.ID And IsDelete = 0 And "
                               "OccupationDate Between ? And ?");
    params << PeriodParams(from, to) << PeriodParams(from, to);
    return QStringLiteral("(Select %1 %2) As Nights, (Select Sum(Rate) %2) As Revenue")
        .arg(count, nights);
}

// The live rooms whose type name contains the filter, the days of the period on which live
// nights hold them (a room held twice on one day counts once) and the price of those nights, in
// one statement for all rooms. Where the live-night index stands, a room holds one night a day
// and the nights are counted as they are read; only a file from before that rule sorts them out.
bool LoadRoomNights(TDatabase& fm, TKeyFigures& figures, const QString& roomTypeFilter,
                    const QDate& from, const QDate& to) {
    figures = {};
    if (!IsPeriod(from, to)) {
        return true;
    }
    SqlParams params;
    const QString count = fm.HasIndex(QStringLiteral("RoomOccupationLiveNight"))
                              ? QStringLiteral("Count(*)")
                              : QStringLiteral("Count(Distinct OccupationDate)");
    // Built in steps: the parameters follow the order of the statement's marks.
    const QString values = RoomNightValues(fm, count, params, from, to);
    const QString filter = ContainsFilter(QStringLiteral("R.RoomType"), roomTypeFilter, params);
    const QString sql = QStringLiteral(
                            "Select Count(*), Coalesce(Sum(Nights), 0), Coalesce(Sum(Revenue), 0) "
                            "From (Select %1 From Room As R Where R.IsDelete = 0 %2) As N")
                            .arg(values, filter);
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!fm.OpenQuery(query, sql, params) || !query.next()) {
        return false;
    }
    const qint64 days = from.daysTo(to) + 1;
    figures.RoomsAvailable = static_cast<int>(query.value(0).toLongLong() * days);
    figures.RoomNightsSold = static_cast<int>(query.value(1).toLongLong());
    figures.RoomRevenue = TMoney::FromDouble(query.value(2).toDouble());
    return true;
}

// A count's share of all room-nights with two decimals; "0" when there are none.
QString Ratio(int count, int total) {
    return total > 0 ? FloatToSQL(static_cast<double>(count) * 100.0 / static_cast<double>(total))
                     : QStringLiteral("0");
}

// The live bookings by booking time, through the index that holds the columns the reports sum.
QString LiveByBuildTime(const TDatabase& fm) {
    return QStringLiteral("Reservation") +
           fm.IndexedBy(QStringLiteral("ReservationLiveByBuildTime"));
}

// Reservations booked in the period, summed per guest.
QString GuestSums(const TDatabase& fm) {
    return QStringLiteral(
               "(Select GuestID, Count(*) As SumQty, Sum(Total) As SumTotal, Sum(Paid) As SumPaid, "
               "Sum(Balance) As SumBalance From ") +
           LiveByBuildTime(fm) +
           QStringLiteral(
               " Where IsDelete = 0 And BuildTime Between ? And ? Group By GuestID) As RS ");
}

bool LoadSaleReport(TDatabase& fm, TReportList& list, SqlDialect::TDatePart part, const QDate& from,
                    const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    const QString date = SqlDialect::DatePart(QStringLiteral("BuildTime"), part);
    return LoadReport(fm, list,
                      QStringLiteral("Select %1 As BuildDate, Count(*), Sum(Total) From %2 "
                                     "Where IsDelete = 0 And BuildTime Between ? And ? "
                                     "Group By %1 Order By BuildDate")
                          .arg(date, LiveByBuildTime(fm)),
                      PeriodParams(from, to), {TKind::Text, TKind::Count, TKind::Money});
}

}  // namespace

bool TReportStore::LoadOccupancyRatioReport(TReportList& list, const QString& roomTypeFilter,
                                            const QDate& from, const QDate& to) {
    list.Clear();
    if (!IsPeriod(from, to)) {
        return true;
    }
    TKeyFigures figures;
    if (!LoadRoomNights(m_db, figures, roomTypeFilter, from, to)) {
        return false;
    }
    const int occupied = figures.RoomNightsSold;
    const int vacant = figures.RoomsAvailable - occupied;
    const int total = figures.RoomsAvailable;
    list.Assign({{1, {ReportText::Occupancy, QString::number(occupied), Ratio(occupied, total)}},
                 {2, {ReportText::Vacancy, QString::number(vacant), Ratio(vacant, total)}}});
    return true;
}

bool TReportStore::LoadKeyFigures(TKeyFigures& figures, const QString& roomTypeFilter,
                                  const QDate& from, const QDate& to) {
    return LoadRoomNights(m_db, figures, roomTypeFilter, from, to);
}

bool TReportStore::LoadDailyOccupancyReport(TReportList& list, const QDate& day) {
    // Before this day lies only the empty date of a cleared field.
    if (!day.isValid() || day < QDate(1927, 5, 18)) {
        return true;
    }
    const QString date = DateToSQL(day);
    const QString dayEnd = DayEndToSQL(day);
    // A stay of the day holds a live night on it, or departs on it, or arrives on it without a
    // night: three short reads through the indexes of those dates, where the stay's dates alone
    // would read every booking before or after the day. The stay's dates then decide as ever.
    return LoadReport(
        m_db, list,
        QStringLiteral("Select Room, RoomType, GuestName, Total, Paid, Balance, CheckInDate, "
                       "CheckOutDate From Reservation Where ID In (Select ReservationID From "
                       "RoomOccupation Where IsDelete = 0 And OccupationDate = ? Union All "
                       "Select ID From Reservation Where CheckOutDate Between ? And ? Union All "
                       "Select ID From Reservation Where CheckInDate Between ? And ?) "
                       "And CheckInDate <= ? And CheckOutDate >= ? And IsDelete = 0 "
                       "And Status <> ? And Status <> ? Order By Room, CheckInDate"),
        {date, date, dayEnd, date, dayEnd, date, date, ReservationStatus::Cancel,
         ReservationStatus::NoShow},
        [&day](const QSqlQuery& query) {
            QStringList values = RowValues(query, {TKind::Text, TKind::Text, TKind::Text,
                                                   TKind::Money, TKind::Money, TKind::Money});
            if (SQLToDate(query.value(6).toString()) == day) {
                values << ReportText::CheckIn;
            } else if (SQLToDate(query.value(7).toString()) == day) {
                values << ReportText::CheckOut;
            } else {
                values << QString();
            }
            return values;
        });
}

bool TReportStore::LoadReservationReport(TReportList& list, int dateKind, bool onlyCheckOut,
                                         const QDate& from, const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    QString column;
    switch (dateKind) {
        case ReportDateKind::CheckIn:
            column = QStringLiteral("CheckInDate");
            break;
        case ReportDateKind::CheckOut:
            column = QStringLiteral("CheckOutDate");
            break;
        default:
            column = QStringLiteral("BuildTime");
            break;
    }
    QString sql = QStringLiteral(
                      "Select Code, CheckInDate, CheckOutDate, Room, RoomType, GuestName, "
                      "RoomTotal, ServiceTotal, Total, Tax, Status From Reservation "
                      "Where IsDelete = 0 And Status <> ? And %1 >= ? And %1 <= ? ")
                      .arg(column);
    SqlParams params{ReservationStatus::Cancel};
    params << PeriodParams(from, to);
    if (onlyCheckOut) {
        sql += QStringLiteral("And Status = ? ");
        params << ReservationStatus::CheckOut;
    }
    sql += QStringLiteral("Order By %1, Code").arg(column);
    return LoadReport(m_db, list, sql, params, [](const QSqlQuery& query) {
        const QDate checkIn = SQLToDate(query.value(1).toString());
        const QDate checkOut = SQLToDate(query.value(2).toString());
        QStringList values{query.value(0).toString(), DayText(checkIn), DayText(checkOut),
                           QString::number(checkIn.daysTo(checkOut))};
        for (int i = 3; i <= 5; ++i) {
            values << query.value(i).toString();
        }
        for (int i = 6; i <= 9; ++i) {
            values << MoneyText(query.value(i));
        }
        values << QString::number(query.value(10).toInt());
        return values;
    });
}

bool TReportStore::LoadRoomReport(TReportList& list, const QString& roomFilter, const QDate& from,
                                  const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    // Every room that sold a night of the period, deleted or not.
    SqlParams params;
    const QString values = RoomNightValues(m_db, QStringLiteral("Count(*)"), params, from, to);
    const QString filter = ContainsFilter(QStringLiteral("Name"), roomFilter, params);
    const QString sql = QStringLiteral(
                            "Select Name, RoomType, Nights, Revenue From (Select "
                            "R.Name, R.RoomType, %1 From Room As R) As N Where "
                            "Nights > 0 %2Order By Revenue Desc, Name")
                            .arg(values, filter);
    return LoadReport(m_db, list, sql, params,
                      {TKind::Text, TKind::Text, TKind::Count, TKind::Money});
}

bool TReportStore::LoadServiceReport(TReportList& list, const QString& serviceFilter,
                                     const QDate& from, const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    SqlParams params;
    const QString filter = ContainsFilter(QStringLiteral("ServiceName"), serviceFilter, params);
    params << PeriodParams(from, to);
    const QString sql =
        QStringLiteral(
            "Select S.Name, S.ServiceType, RS.SumQty, RS.SumTotal From (Select ServiceID, "
            "Sum(Quantity) As SumQty, Sum(Subtotal) As SumTotal From ReservationService%2 "
            "Where IsDelete = 0 %1And ServiceTime Between ? And ? Group By ServiceID) As RS "
            "Join Service As S On S.ID = RS.ServiceID Order By RS.SumTotal Desc, S.Name")
            .arg(filter, m_db.IndexedBy(QStringLiteral("ReservationServiceLiveByTime")));
    return LoadReport(m_db, list, sql, params,
                      {TKind::Text, TKind::Text, TKind::Count, TKind::Money});
}

bool TReportStore::LoadServiceTypeReport(TReportList& list, const QDate& from, const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    SqlParams params = PeriodParams(from, to);
    params << ltServiceType;
    return LoadReport(
        m_db, list,
        QStringLiteral(
            "Select Coalesce(L.LookupName, '') As TypeName, RS.SumQty, RS.SumTotal From (Select "
            "ServiceTypeID, Sum(Quantity) As SumQty, Sum(Subtotal) As SumTotal "
            "From ReservationService%1 Where IsDelete = 0 And ServiceTime Between ? And ? "
            "Group By ServiceTypeID) As RS Left Join Lookup As L On L.ID = RS.ServiceTypeID "
            "And L.LookupTypeID = ? And L.IsDelete = 0 Order By RS.SumTotal Desc, TypeName")
            .arg(m_db.IndexedBy(QStringLiteral("ReservationServiceLiveByTime"))),
        params, {TKind::Text, TKind::Count, TKind::Money});
}

bool TReportStore::LoadGuestReport(TReportList& list, const QDate& from, const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    return LoadReport(
        m_db, list,
        QStringLiteral("Select G.Name, G.GuestType, G.Email, G.Phone1, G.Phone2, RS.SumQty, "
                       "RS.SumTotal, RS.SumPaid, RS.SumBalance From ") +
            GuestSums(m_db) +
            QStringLiteral("Join Guest As G On G.ID = RS.GuestID "
                           "Order By RS.SumTotal Desc, G.Name"),
        PeriodParams(from, to),
        {TKind::Text, TKind::Text, TKind::Text, TKind::Text, TKind::Text, TKind::Count,
         TKind::Money, TKind::Money, TKind::Money});
}

bool TReportStore::LoadCountryReport(TReportList& list, const QDate& from, const QDate& to) {
    if (Reversed(list, from, to)) {
        return true;
    }
    return LoadReport(
        m_db, list,
        QStringLiteral("Select G.Country, Sum(RS.SumQty), Sum(RS.SumTotal) As CSTotal, "
                       "Sum(RS.SumPaid), Sum(RS.SumBalance) From ") +
            GuestSums(m_db) +
            QStringLiteral("Join Guest As G On G.ID = RS.GuestID Group By G.Country "
                           "Order By CSTotal Desc, G.Country"),
        PeriodParams(from, to),
        {TKind::Text, TKind::Count, TKind::Money, TKind::Money, TKind::Money});
}

bool TReportStore::LoadDailySaleReport(TReportList& list, const QDate& from, const QDate& to) {
    return LoadSaleReport(m_db, list, SqlDialect::TDatePart::Day, from, to);
}

bool TReportStore::LoadMonthlySaleReport(TReportList& list, const QDate& from, const QDate& to) {
    return LoadSaleReport(m_db, list, SqlDialect::TDatePart::Month, from, to);
}
