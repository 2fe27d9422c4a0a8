#pragma once

#include <QDate>
#include <QGroupBox>
#include <QString>

#include <vector>

#include "reports/Report.h"

class QLabel;
class TFrameManager;

// The figures a hotel manager reads first ("grpKeyFigures"): rooms available, room-nights sold,
// occupancy, ADR and RevPAR, each with its formula as its tooltip.
class TKeyFiguresPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TKeyFiguresPanel(TFrameManager& stores, QWidget* parent);

    // The figures of the live rooms whose type contains roomTypeFilter over the period.
    void Load(const QString& roomTypeFilter, const QDate& from, const QDate& to);
    // Captions and formulas under form's name.
    void LoadCaptions(const QObject* form);
    const TKeyFigures& Figures() const { return m_figures; }
    // The text shown by the value label of that name ("lblADRValue").
    QString ValueText(const QString& name) const;

private:
    struct TFigure {
        QLabel* Caption;
        QLabel* Value;
    };
    void ShowValues();

    TKeyFigures m_figures;
    std::vector<TFigure> m_items;
    TFrameManager& m_stores;
};
