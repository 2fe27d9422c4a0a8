/*
 * Draws the ribbon button icons in code rather than loading image files: each button name maps to
 * a tile colour and a glyph function that paints white shapes on a 32-by-32 grid. Render fills a
 * rounded tile of that colour, scales the painter so the 32-unit drawing fits the requested pixel
 * size, and then lets the glyph paint over the tile. RibbonIcon looks the name up in a table built
 * once and returns an icon holding a 32-pixel and a 64-pixel version. The glyph helpers share no
 * state. Each one sets the pen it needs instead of relying on what the painter was left with.
 */
#include "common/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter&)>;

// Tile is the background colour Render fills. Draw paints the symbol afterwards, in the same
// 32-unit coordinates.
struct TIconDrawing {
    QColor Tile;
    Glyph Draw;
};

// White, the colour of every symbol's strokes and fills unless a glyph picks its own colour.
const QColor Ink(Qt::white);

// Round caps and joins keep line ends and corners rounded at both icon sizes.
QPen InkPen(qreal width = 2.0) {
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Calendar(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7, 9, 18, 16));
    // The filled header band is drawn over the top of the outline. The two rings at x 11 and 21
    // stick up above it.
    p.setBrush(Ink);
    p.drawRect(QRectF(7, 9, 18, 4));
    p.drawLine(QPointF(11, 6), QPointF(11, 10));
    p.drawLine(QPointF(21, 6), QPointF(21, 10));
    // Six day squares in three columns and two rows: x at 10, 15 and 20, and y at 16 and 20.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            p.drawRect(QRectF(10 + column * 5, 16 + row * 4, 2, 2));
        }
    }
}

void Magnifier(QPainter& p) {
    p.setPen(InkPen(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 14), 6.5, 6.5);
    // The handle gets a thicker pen. It starts at (19, 19), about 7.1 units from the lens centre,
    // just outside the 6.5-unit ring.
    p.setPen(InkPen(4));
    p.drawLine(QPointF(19, 19), QPointF(25, 25));
}

// top shifts the whole bed down by that many units. DirtyBed passes 2 to make room for the stains
// above it.
void Bed(QPainter& p, qreal top = 0) {
    p.setPen(InkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(6, 10 + top), QPointF(6, 24 + top));
    p.drawLine(QPointF(26, 17 + top), QPointF(26, 24 + top));
    p.drawLine(QPointF(6, 20 + top), QPointF(26, 20 + top));
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(8, 14 + top, 5, 4), 1, 1);
    p.drawRect(QRectF(14, 15 + top, 12, 3));
}

void DirtyBed(QPainter& p) {
    Bed(p, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 30));
    // The four stain dots sit above the headboard, which now starts at y 12, between y 6 and 12.
    for (const QPointF& spot : {QPointF(10, 8), QPointF(16, 6), QPointF(22, 9), QPointF(19, 12)}) {
        p.drawEllipse(spot, 1.8, 1.8);
    }
}

// x is the figure's centre line. scale shrinks the head and shoulders toward y 14 while the body's
// base stays at y 26. With scale 0.8 the head centre is 11 × 0.8 + 0.2 × 14 = 11.6 with radius
// 3.6, and the shoulder curve's control height is 16.4.
void Person(QPainter& p, qreal x = 16, qreal scale = 1.0) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(x, 11 * scale + (1 - scale) * 14), 4.5 * scale, 4.5 * scale);
    QPainterPath body;
    const qreal w = 8 * scale;
    const qreal top = 17 * scale + (1 - scale) * 14;
    body.moveTo(x - w, 26);
    body.cubicTo(x - w, top, x + w, top, x + w, 26);
    body.closeSubpath();
    p.drawPath(body);
}

void People(QPainter& p) {
    // The smaller figure behind is drawn first at 70% opacity, then the nearer one fully opaque
    // over it. Opacity must be reset between the calls because the painter keeps it.
    p.setOpacity(0.7);
    Person(p, 21, 0.8);
    p.setOpacity(1.0);
    Person(p, 12, 0.9);
}

void Coin(QPainter& p) {
    p.setPen(InkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 10, 10);
    // The font size is in the 32-unit space, so the text scales with the painter like the strokes
    // do.
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(6, 6, 20, 20), Qt::AlignCenter, QStringLiteral("$"));
}

void Door(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 5, 14, 22));
    p.setBrush(Ink);
    p.drawEllipse(QPointF(20, 16), 1.5, 1.5);
    p.drawLine(QPointF(5, 27), QPointF(27, 27));
}

void Bell(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    QPainterPath dome;
    dome.moveTo(6, 22);
    // The dome is a closed cubic curve from (6, 22) to (26, 22). The rim bar below and the knob on
    // top are separate shapes in the same fill.
    dome.cubicTo(6, 9, 26, 9, 26, 22);
    dome.closeSubpath();
    p.drawPath(dome);
    p.drawRect(QRectF(4, 23, 24, 3));
    p.drawEllipse(QPointF(16, 9), 2, 2);
}

void Shield(QPainter& p) {
    QPainterPath shield;
    shield.moveTo(16, 5);
    shield.lineTo(26, 9);
    shield.cubicTo(26, 19, 21, 24, 16, 27);
    shield.cubicTo(11, 24, 6, 19, 6, 9);
    shield.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPath(shield);
    // The check mark uses a dark grey pen so it shows against the white shield.
    p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(11, 16), QPointF(15, 20), QPointF(21, 12)}));
}

void Gear(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    const QPointF centre(16, 16);
    QPolygonF teeth;
    // Sixteen vertices alternate between radius 11 and 8 every 22.5 degrees, giving eight teeth.
    // The disc of radius 8.5 then fills the inner corners, and the grey dot marks the hub hole.
    for (int step = 0; step < 16; ++step) {
        const double angle = step * M_PI / 8.0;
        const double radius = step % 2 == 0 ? 11.0 : 8.0;
        teeth << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.drawPolygon(teeth);
    p.drawEllipse(centre, 8.5, 8.5);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(centre, 3.5, 3.5);
}

void Key(QPainter& p) {
    p.setPen(InkPen(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 12), 5, 5);
    p.drawLine(QPointF(14, 16), QPointF(25, 26));
    p.drawLine(QPointF(21, 22), QPointF(24, 19));
    p.drawLine(QPointF(23, 24), QPointF(26, 21));
}

void Bars(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    const qreal heights[] = {8, 14, 11, 19};
    // Bars stand on y 26 and are 5.5 units apart. The last bar has x 6 + 3 × 5.5 = 22.5 and top 26
    // − 19 = 7.
    for (int index = 0; index < 4; ++index) {
        p.drawRect(QRectF(6 + index * 5.5, 26 - heights[index], 4, heights[index]));
    }
}

void Pie(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(Ink);
    // Qt angles are in sixteenths of a degree. The slice starts at 12 o'clock, and the negative
    // span sweeps 120 degrees clockwise, a third of the circle.
    p.drawPie(QRectF(6, 6, 20, 20), 90 * 16, -120 * 16);
}

void Line(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.drawLine(QPointF(6, 6), QPointF(6, 26));
    p.drawLine(QPointF(6, 26), QPointF(27, 26));
    p.setPen(InkPen(2.5));
    // The axes use the thinner pen. The data line, which rises from left to right, uses the
    // thicker one.
    p.drawPolyline(QPolygonF({QPointF(8, 21), QPointF(13, 14), QPointF(18, 18), QPointF(25, 8)}));
}

void Rows(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    const qreal widths[] = {20, 15, 11, 6};
    // Four bars 5 units apart, each narrower than the one above it.
    for (int index = 0; index < 4; ++index) {
        p.drawRect(QRectF(6, 7 + index * 5, widths[index], 3.5));
    }
}

void Sheet(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 5, 16, 22));
    for (int row = 0; row < 4; ++row) {
        p.drawLine(QPointF(11, 10 + row * 4.5), QPointF(21, 10 + row * 4.5));
    }
}

// A report icon: its chart with a small mark that tells the reports apart.
Glyph Report(const Glyph& chart, const QString& mark) {
    // The chart is drawn first, so the badge covers whatever the chart put in the top-right
    // corner. The badge is a mostly opaque white rounded box with the mark centred in it. The
    // lambda captures chart and mark by value, so each table entry holds its own copies after
    // Report returns.
    return [chart, mark](QPainter& p) {
        chart(p);
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 40, 40));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(QRectF(19, 1, 12, 11), 2, 2);
        p.drawText(QRectF(19, 1, 12, 11), Qt::AlignCenter, mark);
    };
}

void Cylinder(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 5, 16, 6));
    p.drawLine(QPointF(5, 8), QPointF(5, 24));
    p.drawLine(QPointF(21, 8), QPointF(21, 24));
    // An arc starting at 180 degrees with a 180-degree span draws the lower half of an ellipse.
    // One arc closes the base at y 21 to 27, and the other draws a band across the middle.
    p.drawArc(QRectF(5, 21, 16, 6), 180 * 16, 180 * 16);
    p.drawArc(QRectF(5, 14, 16, 6), 180 * 16, 180 * 16);
}

Glyph DatabaseArrow(bool up) {
    return [up](QPainter& p) {
        Cylinder(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 60));
        QPolygonF arrow;
        // The yellow arrow sits right of the cylinder, between x 21 and 31. The up arrow has its
        // tip at y 14 and its shaft down to 29. The down arrow is the same outline flipped, with
        // its tip at y 29.
        if (up) {
            arrow << QPointF(26, 14) << QPointF(31, 21) << QPointF(28, 21) << QPointF(28, 29)
                  << QPointF(24, 29) << QPointF(24, 21) << QPointF(21, 21);
        } else {
            arrow << QPointF(26, 29) << QPointF(31, 22) << QPointF(28, 22) << QPointF(28, 14)
                  << QPointF(24, 14) << QPointF(24, 22) << QPointF(21, 22);
        }
        p.drawPolygon(arrow);
    };
}

void EnglishFlag(QPainter& p) {
    const QRectF flag(4, 8, 24, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(1, 33, 105));
    p.drawRect(flag);
    // Stroke order matters. Each white band is drawn wide first and the red line narrower on top,
    // so white edges remain on both sides. The upright cross comes last, so it covers the
    // diagonals at the centre.
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(flag.topLeft(), flag.bottomRight());
    p.drawLine(flag.bottomLeft(), flag.topRight());
    p.setPen(QPen(QColor(200, 16, 46), 1.5));
    p.drawLine(flag.topLeft(), flag.bottomRight());
    p.drawLine(flag.bottomLeft(), flag.topRight());
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(QPointF(16, 8), QPointF(16, 24));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.setPen(QPen(QColor(200, 16, 46), 3));
    p.drawLine(QPointF(16, 8), QPointF(16, 24));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
}

void SpanishFlag(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 21, 27));
    p.drawRect(QRectF(4, 8, 24, 16));
    // The middle band covers half the flag's height, from y 12 to 20, over the full red field.
    p.setBrush(QColor(241, 191, 0));
    p.drawRect(QRectF(4, 12, 24, 8));
}

void SomaliFlag(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(65, 137, 221));
    p.drawRect(QRectF(4, 8, 24, 16));
    p.setBrush(Qt::white);
    QPolygonF star;
    // Ten vertices alternate between radius 6 and 2.4, 36 degrees apart. They start at −90
    // degrees, which points straight up because Qt's y axis grows downward. The result is a
    // five-pointed star centred on the flag.
    for (int point = 0; point < 10; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double radius = point % 2 == 0 ? 6.0 : 2.4;
        star << QPointF(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
    }
    p.drawPolygon(star);
}

// An office block with rows of windows.
void Building(QPainter& p) {
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 6, 14, 20));
    p.drawLine(QPointF(5, 26), QPointF(27, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // Eight windows in two columns and four rows. The door at the bottom centre is drawn after
    // them.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            p.drawRect(QRectF(12 + column * 5.5, 9 + row * 4, 2.5, 2));
        }
    }
    p.drawRect(QRectF(14.5, 23, 3, 3));
}

// A receipt with a torn lower edge and a percent sign.
void TaxReceipt(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(8, 5);
    sheet.lineTo(24, 5);
    sheet.lineTo(24, 26);
    // From the bottom-right corner the loop steps left two units at a time, alternating between y
    // 24 and 26, and ends at (8, 26). closeSubpath then runs back up to the start at (8, 5).
    for (int tooth = 0; tooth < 4; ++tooth) {
        sheet.lineTo(22 - tooth * 4, 24);
        sheet.lineTo(20 - tooth * 4, 26);
    }
    sheet.closeSubpath();
    p.setPen(InkPen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(8, 6, 16, 17), Qt::AlignCenter, QStringLiteral("%"));
}

// Two coins of different currencies, one over the other.
void Coins(QPainter& p) {
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const std::pair<QPointF, QString> coins[] = {{QPointF(12, 12), QStringLiteral("\u20AC")},
                                                 {QPointF(20, 20), QStringLiteral("\u00A3")}};
    // The second coin is drawn over the first. Its translucent dark fill lets part of the first
    // ring show through.
    for (const auto& [centre, symbol] : coins) {
        p.setPen(InkPen(1.5));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(centre, 7.5, 7.5);
        p.drawText(QRectF(centre.x() - 7, centre.y() - 7, 14, 14), Qt::AlignCenter, symbol);
    }
}

Glyph Letter(const QString& letter) {
    // Help and About share this circle, each with a single centred letter.
    return [letter](QPainter& p) {
        p.setPen(InkPen(2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        QFont font;
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(5, 5, 22, 22), Qt::AlignCenter, letter);
    };
}

const QHash<QString, TIconDrawing>& Drawings() {
    // Built on the first call and shared from then on. The keys are the ribbon button names passed
    // to RibbonIcon. Person and Bed are wrapped in lambdas because their extra defaulted
    // parameters stop them converting to a one-argument Glyph.
    static const QHash<QString, TIconDrawing> drawings = {
        {QStringLiteral("barReservation"), {QColor(46, 117, 182), Calendar}},
        {QStringLiteral("barRoomSearchCenter"), {QColor(0, 128, 128), Magnifier}},
        {QStringLiteral("barDirtyList"), {QColor(191, 144, 0), DirtyBed}},
        {QStringLiteral("barGuest"), {QColor(84, 130, 53), [](QPainter& p) { Person(p); }}},
        {QStringLiteral("barCompany"), {QColor(0, 94, 110), Building}},
        {QStringLiteral("barRoomType"), {QColor(112, 48, 160), [](QPainter& p) { Bed(p); }}},
        {QStringLiteral("barRoomRate"), {QColor(55, 140, 70), Coin}},
        {QStringLiteral("barRoom"), {QColor(150, 75, 0), Door}},
        {QStringLiteral("barService"), {QColor(204, 102, 0), Bell}},
        {QStringLiteral("barTaxRatio"), {QColor(160, 40, 90), TaxReceipt}},
        {QStringLiteral("barCurrency"), {QColor(0, 128, 96), Coins}},
        {QStringLiteral("barStaff"), {QColor(31, 78, 121), People}},
        {QStringLiteral("barPermission"), {QColor(128, 0, 0), Shield}},
        {QStringLiteral("barCommonOption"), {QColor(89, 89, 89), Gear}},
        {QStringLiteral("barChangePassword"), {QColor(180, 140, 20), Key}},
        {QStringLiteral("barDailyOccupancyReport"), {QColor(46, 117, 182), Report(Bars, "D")}},
        {QStringLiteral("barOccupancyRatioReport"), {QColor(0, 128, 128), Report(Pie, "%")}},
        {QStringLiteral("barReservationReport"), {QColor(112, 48, 160), Report(Sheet, "R")}},
        {QStringLiteral("barRoomReport"), {QColor(150, 75, 0), Report(Rows, "B")}},
        {QStringLiteral("barServiceReport"), {QColor(204, 102, 0), Report(Rows, "S")}},
        {QStringLiteral("barServiceTypeReport"), {QColor(197, 90, 17), Report(Pie, "T")}},
        {QStringLiteral("barGuestReport"), {QColor(84, 130, 53), Report(Rows, "G")}},
        {QStringLiteral("barCountryReport"), {QColor(31, 78, 121), Report(Pie, "C")}},
        {QStringLiteral("barDailySaleReport"), {QColor(55, 140, 70), Report(Line, "D")}},
        {QStringLiteral("barMonthlySaleReport"), {QColor(0, 112, 192), Report(Line, "M")}},
        {QStringLiteral("barBackupDB"), {QColor(68, 84, 106), DatabaseArrow(true)}},
        {QStringLiteral("barRestoreDB"), {QColor(128, 96, 0), DatabaseArrow(false)}},
        {QStringLiteral("barEnglish"), {QColor(217, 217, 217), EnglishFlag}},
        {QStringLiteral("barSpanish"), {QColor(230, 230, 230), SpanishFlag}},
        {QStringLiteral("barSomali"), {QColor(242, 242, 242), SomaliFlag}},
        {QStringLiteral("barHelp"), {QColor(0, 112, 192), Letter(QStringLiteral("?"))}},
        {QStringLiteral("barAbout"), {QColor(112, 112, 112), Letter(QStringLiteral("i"))}},
    };
    return drawings;
}

QPixmap Render(const TIconDrawing& drawing, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Every glyph is written for 32 units, so the painter is scaled to fit: 64 pixels gives a
    // factor of 2.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(drawing.Tile);
    // The tile is inset half a unit on every side and is 31 units wide. The glyph is painted
    // afterwards, on top of it.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    drawing.Draw(painter);
    return pixmap;
}

}  // namespace

QIcon RibbonIcon(const QString& buttonName) {
    // An unknown name returns a null icon rather than a blank tile.
    const auto found = Drawings().constFind(buttonName);
    if (found == Drawings().constEnd()) {
        return {};
    }
    QIcon icon;
    // Both sizes go into one icon, so Qt can use the closer one when a size is requested.
    icon.addPixmap(Render(*found, 32));
    icon.addPixmap(Render(*found, 64));
    return icon;
}
