#pragma once

#include <QDate>
#include <QString>

#include <array>

#include "common/DialogBase.h"
#include "rooms/RatePlan.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TFrameManager;
class TMoneyEdit;

// Writes one set of eight prices onto the ticked weekdays of a date range of a room rate's plan.
// The price editors start at 0: the dialog writes new prices, it does not show stored ones.
class TRatePlanEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRatePlanEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // The rate whose plan is written and the currency its prices are shown in (empty = local).
    // An invalid begin date proposes today, an invalid end date today + 365 days. The weekdays
    // from firstWeekday to lastWeekday (0 = Sunday ... 6 = Saturday) are ticked.
    void Setup(const QString& roomRateId, const QString& currencyId, const QDate& beginDate,
               const QDate& endDate, int firstWeekday = 0, int lastWeekday = 6);

    QDate BeginDate() const;
    QDate EndDate() const;
    TWeekdayFlags Weekdays() const;
    TRatePrices Prices() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadCaptions();
    void btnOKClick();
    QDateEdit* AddDateEdit(const char* name, const char* todayName);
    TMoneyEdit* AddMoneyEdit(const char* name);

    QString m_roomRateId;
    QString m_currencyId;
    QDateEdit* m_edtBeginDate = nullptr;
    QDateEdit* m_edtEndDate = nullptr;
    std::array<QCheckBox*, DaysPerWeek> m_days{};
    std::array<QAction*, DaysPerWeek> m_dayActions{};
    std::array<TMoneyEdit*, 8> m_prices{};
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
