/*
 * Builds a group box that shows one column per key figure, with a caption label above a bold,
 * enlarged value label, all taken from the FigureTexts table. Load resets the figures, has the
 * reports store fill them for a room-type filter and period, then refreshes the value texts.
 * LoadCaptions sets the title, the captions and the formula tooltips through FormCaption. The
 * table, m_items and the text list in ShowValues share one order, so index i means the same figure
 * in each. ValueText reads a value back by its label's object name.
 */
#include "reports/KeyFiguresPanel.h"

#include <QGridLayout>
#include <QLabel>

#include "common/DialogBase.h"
#include "common/NumberFormat.h"
#include "stores/FrameManager.h"

namespace {

// Name is the caption label's object name; it is also the caption key, and with "Hint" appended
// the formula key. Caption and Formula are the texts passed to FormCaption with those keys.
struct TFigureText {
    const char* Name;
    const char* Caption;
    const char* Formula;
};

// In the order shown; the value labels are named after the caption labels with "Value".
const TFigureText FigureTexts[] = {
    {"lblRoomsAvailable", "Rooms available", "Live rooms × days of the period"},
    {"lblRoomNightsSold", "Room-nights sold", "Nights on which a room is held by a reservation"},
    {"lblOccupancy", "Occupancy", "Room-nights sold ÷ rooms available × 100"},
    {"lblADR", "ADR", "Average daily rate: room revenue ÷ room-nights sold"},
    {"lblRevPAR", "RevPAR", "Revenue per available room: room revenue ÷ rooms available"},
};

}  // namespace

// Lays the table out as a two-row grid, with captions in row 0 and values in row 1, and equal
// stretch per column so the five figures share the width.
TKeyFiguresPanel::TKeyFiguresPanel(TFrameManager& stores, QWidget* parent)
    : QGroupBox(parent), m_stores(stores) {
    setObjectName(QStringLiteral("grpKeyFigures"));
    auto* layout = new QGridLayout(this);
    QFont valueFont = StandardFont();
    valueFont.setBold(true);
    // For example, a 9 pt standard font becomes 12.6 pt.
    valueFont.setPointSizeF(valueFont.pointSizeF() * 1.4);
    int column = 0;
    for (const TFigureText& text : FigureTexts) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(text.Name));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(text.Name) + QStringLiteral("Value"));
        value->setFont(valueFont);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(caption, 0, column);
        layout->addWidget(value, 1, column);
        layout->setColumnStretch(column, 1);
        // Pushed in table order; LoadCaptions and ShowValues pair m_items[i] with FigureTexts[i].
        m_items.push_back({caption, value});
        ++column;
    }
    // Fills the value labels from the default-constructed figures before any Load.
    ShowValues();
}

void TKeyFiguresPanel::Load(const QString& roomTypeFilter, const QDate& from, const QDate& to) {
    // Reset first, so no figure from the previous load survives in a field the store does not set.
    m_figures = TKeyFigures();
    m_stores.Reports().LoadKeyFigures(m_figures, roomTypeFilter, from, to);
    ShowValues();
}

void TKeyFiguresPanel::LoadCaptions(const QObject* form) {
    setTitle(FormCaption(form, objectName(), QStringLiteral("Key Figures")));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TFigureText& text = FigureTexts[i];
        const QString name = QString::fromLatin1(text.Name);
        m_items[i].Caption->setText(FormCaption(form, name, QString::fromUtf8(text.Caption)));
        const QString formula =
            FormCaption(form, name + QStringLiteral("Hint"), QString::fromUtf8(text.Formula));
        // The formula goes on both labels, so hovering the caption or the number shows it.
        m_items[i].Caption->setToolTip(formula);
        m_items[i].Value->setToolTip(formula);
    }
    ShowValues();
}

// Linear search by object name, such as "lblADRValue". An unknown name gives an empty string.
QString TKeyFiguresPanel::ValueText(const QString& name) const {
    for (const TFigure& item : m_items) {
        if (item.Value->objectName() == name) {
            return item.Value->text();
        }
    }
    return {};
}

void TKeyFiguresPanel::ShowValues() {
    // Must follow FigureTexts order: two counts, occupancy as a percentage with two decimals, then
    // ADR and RevPAR as money through the settings.
    const QString texts[] = {
        FormatNumber(QStringLiteral(",0"), m_figures.RoomsAvailable),
        FormatNumber(QStringLiteral(",0"), m_figures.RoomNightsSold),
        FormatNumber(QStringLiteral(",0.00%"), m_figures.Occupancy()),
        m_stores.Settings().FormatMoney(m_figures.ADR().ToDouble()),
        m_stores.Settings().FormatMoney(m_figures.RevPAR().ToDouble()),
    };
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].Value->setText(texts[i]);
    }
}
