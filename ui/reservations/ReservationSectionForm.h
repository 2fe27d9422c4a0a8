#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/ListSectionForm.h"
#include "documents/PDFDocument.h"
#include "reservations/Reservation.h"
#include "stores/FrameManager.h"

class QAction;
class QActionGroup;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TMessageBar;
class TPeriodSelector;
class TReservationDataSource;
class TReservationServiceDataSource;
class TReservationPaymentDataSource;

// The reservations of a period (by booking, check-in or check-out date), or today's arrivals,
// departures or guests in the house, searched by guest and room; below the list the focused
// reservation's services, payments and note. From here the front desk books, edits, deletes,
// checks guests in and out and prints invoices and receipts. An action that is not offered says
// why in its tooltip, and the status bar says why the focused reservation cannot be checked in.
class TReservationSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TReservationSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TReservationSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void ActivateSection() override;

    const TReservationList& List() const { return m_list; }
    const TReservationServiceList& Services() const { return m_services; }
    const TReservationPaymentList& Payments() const { return m_payments; }
    QAction* CheckInAction() const { return m_checkInAction; }
    QAction* CheckOutAction() const { return m_checkOutAction; }
    QAction* InvoiceAction() const { return m_invoiceAction; }
    QAction* ReceiptAction() const { return m_receiptAction; }
    TPeriodSelector* PeriodSelector() const { return m_periodSelector; }
    TReservationView View() const { return m_view; }

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    QString RecordDescription(int row) const override;
    bool SaveRecordDescription(int row, const QString& text) override;
    void RecordsChanged() override;
    void FocusChanged(int row) override;
    void UpdateActions() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the reservation dialog on it; the stored ID when it was saved, else empty.
    QString OpenReservation(TReservation reservation);
    void BuildSearchPane();
    void BuildDetailTabs();
    void BuildButtonsAndMenu();
    void BuildQuickViews();
    QAction* NewAction(const char* name, QPushButton* button = nullptr);
    void ChoosePeriodType(int periodType);
    void ShowPeriodType();
    // Shows a view of today (refreshing), or the period again; Period leaves a view without a
    // refresh, since the period is then being changed.
    void ChooseView(TReservationView view);
    TReservation* Focused();
    // The room counts as clean while housekeeping is off.
    bool RoomClean(const TReservation& reservation) const;
    TCheckInBlock CheckInBlockOf(const TReservation& reservation) const;
    void MarkRoomDirty(const QString& roomID);
    // Why the focused reservation cannot be checked in, for the status bar; empty when it can
    // be checked in or out.
    QString StatusReason() const;
    // Says in the message bar that a reservation saved here is not listed, with a button that
    // shows it: the period grows to its date, and the searches and the view go.
    void ReportHiddenBooking(const TReservation& saved);
    void ShowBooking(const TReservation& saved);

    void CheckInActionExecute();
    void CheckOutActionExecute();
    void Print(TDocumentKind kind);
    void ExportImageClick();

    TReservationList m_list;
    TReservationServiceList m_services;
    TReservationPaymentList m_payments;
    // Declared after the lists: they detach from their lists before the lists go.
    std::unique_ptr<TReservationDataSource> m_dataSource;
    std::unique_ptr<TReservationServiceDataSource> m_serviceSource;
    std::unique_ptr<TReservationPaymentDataSource> m_paymentSource;

    QToolButton* m_btnPeriod = nullptr;
    QActionGroup* m_periodGroup = nullptr;
    QComboBox* m_cbbBookTime = nullptr;
    QDateEdit* m_edtFrom = nullptr;
    QDateEdit* m_edtTo = nullptr;
    QLineEdit* m_edtRoom = nullptr;
    TPeriodSelector* m_periodSelector = nullptr;
    TReservationView m_view = TReservationView::Period;
    // The checkable buttons of today's views; at most one is checked.
    std::vector<std::pair<QPushButton*, TReservationView>> m_viewButtons;
    TMessageBar* m_messageBar = nullptr;
    // The reservation the dialog saved, until the reloaded list has been checked for it.
    std::optional<TReservation> m_saved;
    QTableView* m_serviceTable = nullptr;
    QTableView* m_paymentTable = nullptr;
    QToolButton* m_exportImage = nullptr;
    QMenu* m_gridPopupMenu = nullptr;
    QAction* m_invoiceAction = nullptr;
    QAction* m_receiptAction = nullptr;
    QAction* m_checkInAction = nullptr;
    QAction* m_checkOutAction = nullptr;
};
