#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "common/DialogBase.h"
#include "rooms/Currency.h"
#include "rooms/Tax.h"
#include "settings/HotelSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TFrameManager;
class TSysCurrencyDataSource;

// One page of the options dialog. A page reads the stored values when it is created and writes
// them only when asked to, after the dialog was confirmed and only when something differs.
class TOptionBaseFrame : public QWidget {
    Q_OBJECT
public:
    TOptionBaseFrame(TFrameManager& stores, QWidget* parent, const QString& name);

    QString PageCaption() const { return m_pageCaption; }

    // Captions and the stored values into the controls.
    virtual void LoadPage() = 0;
    // The page has become visible.
    virtual void ActivatePage() = 0;
    // Writes the controls' values; false when the database refused them.
    virtual bool SavePage() = 0;
    virtual bool IsModified() const = 0;

protected:
    void Caption(QObject* component, const QString& defaultText) const;
    void SetPageCaption(const QString& caption) { m_pageCaption = caption; }
    TFrameManager& Stores() const { return m_stores; }

private:
    TFrameManager& m_stores;
    QString m_pageCaption;
};

// Currency symbol, foreign currencies, printer kind, the default tax of new reservations, room
// housekeeping and the check-in rule.
class TCommonOptionFrame : public TOptionBaseFrame {
    Q_OBJECT
public:
    explicit TCommonOptionFrame(TFrameManager& stores, QWidget* parent = nullptr);
    ~TCommonOptionFrame() override;

    void LoadPage() override;
    void ActivatePage() override;
    bool SavePage() override;
    bool IsModified() const override;

private:
    void UpdateButtons();
    void FillDefaultTax();
    // The ID of the default tax as it counts now: empty when none was chosen or it was deleted.
    QString StoredDefaultTaxID() const;
    // The stored settings with this page's values in place.
    THotelSettings Edited() const;
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

    // The page's own copy of the cached currencies; nothing reaches the database before OK.
    TSysCurrencyList m_currencies;
    std::unique_ptr<TSysCurrencyDataSource> m_dataSource;
    QGroupBox* m_grpCurrency = nullptr;
    QLabel* m_lblCurrency = nullptr;
    QLineEdit* m_edtCurrency = nullptr;
    QGroupBox* m_grpForeignCurrencies = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QGroupBox* m_grpPrinter = nullptr;
    QLabel* m_lblPrinterType = nullptr;
    QComboBox* m_cbbPrinterType = nullptr;
    TTaxRatioList m_taxRatios;
    QGroupBox* m_grpDefaultTax = nullptr;
    QLabel* m_lblDefaultTax = nullptr;
    QComboBox* m_cbbDefaultTax = nullptr;
    QGroupBox* m_grpRoomStatus = nullptr;
    QCheckBox* m_chkRoomStatus = nullptr;
    QGroupBox* m_grpCheckInAtCheckInDate = nullptr;
    QCheckBox* m_chkCheckInAtCheckInDate = nullptr;
};

// The hotel's name, address, phone, tax details, closing slogan and logo.
class TCompanyOptionForm : public TOptionBaseFrame {
    Q_OBJECT
public:
    explicit TCompanyOptionForm(TFrameManager& stores, QWidget* parent = nullptr);

    void LoadPage() override;
    void ActivatePage() override;
    bool SavePage() override;
    bool IsModified() const override;

    static QString LogoFileName();

private:
    void ShowLogo();
    void btnBrowseClick();

    struct TField {
        QString THotelSettings::*Value;
        QLineEdit* Edit;
    };
    std::vector<TField> m_fields;
    QGroupBox* m_grpCompany = nullptr;
    QLabel* m_lblLOGO = nullptr;
    QLabel* m_LOGOImage = nullptr;
    QPushButton* m_btnBrowse = nullptr;
};

// The "Settings" dialog: a list of pages on the left, the chosen page on the right.
class TOptionForm : public TDialogBaseForm {
    Q_OBJECT
public:
    // pageName is the object name of the page shown first; focusName, when given, the control of
    // that page that has the focus when the dialog opens.
    explicit TOptionForm(TFrameManager& stores, QWidget* parent = nullptr,
                         const QString& pageName = QStringLiteral("CommonOptionFrame"),
                         const QString& focusName = {});

    TOptionBaseFrame* CurrentPage() const { return m_current; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPage(int index);
    void btnOKClick();

    std::vector<TOptionBaseFrame*> m_pages;
    TOptionBaseFrame* m_current = nullptr;
    QString m_focusName;
    QListWidget* m_lstFrameList = nullptr;
    QGroupBox* m_grpFrameCaption = nullptr;
    QWidget* m_mainPanel = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
