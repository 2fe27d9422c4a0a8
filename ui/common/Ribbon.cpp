/*
 * Builds a ribbon as a tab widget whose pages are rows of captioned button groups with vertical
 * separators, each button a large tool button bound to one action. Wide button captions are
 * wrapped onto two lines, and tool tips are turned into rich screen tips with a bold title, shown
 * longer than usual. Visibility is derived bottom-up by UpdateVisibility, which callers run after
 * showing or hiding buttons; buttons are found by object name through Button().
 */
#include "common/Ribbon.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdlib>

#include "common/DialogBase.h"
#include "common/Values.h"

namespace {

constexpr int IconSize = 32;
// A screen tip stays up for 20 seconds.
constexpr int ScreenTipShowMs = 20000;
// Captions wider than this go onto two lines.
constexpr int CaptionLineWidth = 110;

}  // namespace

QString WrapRibbonCaption(const QString& caption, const QFontMetrics& metrics, int lineWidth) {
    QString text = caption;
    // Line breaks already in the caption are flattened, so the caption is measured and broken
    // afresh.
    text.replace(u'\n', u' ');
    if (metrics.horizontalAdvance(text) <= lineWidth) {
        return text;
    }
    // Break at the space nearest the middle, so both lines come out about as wide.
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The strict < keeps the earlier space on a tie. In "Print invoice copy" (18 characters,
        // middle 9), the spaces at 5 and 13 are both 4 away, so the result is "Print\ninvoice
        // copy".
        if (text[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) {
            best = i;
        }
    }
    // A caption with no space stays on one line, however wide.
    if (best < 0) {
        return text;
    }
    text[best] = u'\n';
    return text;
}

QString ScreenTipHtml(const QString& hint) {
    if (!hint.contains(u'`')) {
        return hint;
    }
    // Only the first two pieces are used, and both are escaped, so markup inside a hint shows as
    // plain text.
    const QStringList pieces = SplitString(hint, QStringLiteral("`"));
    const QString title = pieces.value(0);
    const QString body = pieces.value(1);
    QString html = QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    if (!body.isEmpty()) {
        html += QStringLiteral("<br/>") + body.toHtmlEscaped();
    }
    return html;
}

TRibbonButton::TRibbonButton(QWidget* parent, const QString& name, QAction* action)
    : QToolButton(parent) {
    setObjectName(name);
    // The button takes its text, icon, tool tip and enabled state from the action.
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(IconSize, IconSize));
    setAutoRaise(true);
    setMinimumWidth(56);
    // Never narrower than the caption: an elided caption is unreadable. Long captions take two
    // lines instead, so the whole ribbon fits a common screen in every language.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    const auto wrap = [this] {
        setText(WrapRibbonCaption(text(), fontMetrics(), CaptionLineWidth));
    };
    // The button takes the action's new text before the action says it changed.
    connect(action, &QAction::changed, this, wrap);
    wrap();
}

QString TRibbonButton::ScreenTip() const {
    return defaultAction() ? ScreenTipHtml(defaultAction()->toolTip()) : QString();
}

bool TRibbonButton::event(QEvent* event) {
    // The tip is shown here, so the rich screen tip replaces the plain tool tip. Returning true
    // even when there is no tip keeps any default tip from showing.
    if (event->type() == QEvent::ToolTip) {
        const QString tip = ScreenTip();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this, rect(),
                               ScreenTipShowMs);
        }
        return true;
    }
    return QToolButton::event(event);
}

TRibbonGroup::TRibbonGroup(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(2);
    // The stretch factor gives extra height to the button row and keeps the caption at the bottom.
    layout->addLayout(m_buttons, 1);
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    QPalette palette = m_caption->palette();
    // The caption is drawn in the disabled text colour, so it reads as a muted label under the
    // buttons.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::WindowText));
    m_caption->setPalette(palette);
    layout->addWidget(m_caption);
}

TRibbonButton* TRibbonGroup::AddButton(const QString& name, QAction* action) {
    auto* button = new TRibbonButton(this, name, action);
    m_buttons->addWidget(button);
    // The list is kept beside the layout so HasVisibleButton can walk the buttons.
    m_buttonList << button;
    return button;
}

bool TRibbonGroup::HasVisibleButton() const {
    for (const TRibbonButton* button : m_buttonList) {
        // isHidden reflects only the button's own flag, so a button inside a hidden group still
        // counts. With isVisible, a group hidden once could never be shown again by
        // UpdateVisibility.
        if (!button->isHidden()) {
            return true;
        }
    }
    return false;
}

void TRibbonGroup::SetCaption(const QString& caption) {
    m_caption->setText(caption);
}

QString TRibbonGroup::Caption() const {
    return m_caption->text();
}

TRibbonTab::TRibbonTab(QWidget* parent, const QString& name, bool alwaysVisible)
    : QWidget(parent), m_alwaysVisible(alwaysVisible) {
    setObjectName(name);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    // The trailing stretch keeps the groups packed to the left; AddGroup inserts before it at
    // count() - 1.
    m_layout->addStretch(1);
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& name) {
    auto* group = new TRibbonGroup(this, name);
    // The first group gets no separator, so separators appear only between groups.
    if (!m_groups.isEmpty()) {
        auto* separator = new QFrame(this);
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
        m_layout->insertWidget(m_layout->count() - 1, separator);
    }
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups << group;
    return group;
}

TRibbon::TRibbon(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("MainMenu"));
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setStyleSheet(
        QStringLiteral("QToolTip { border: 1px solid grey; border-radius: 3px; padding: 2px; }"));
}

TRibbonTab* TRibbon::AddTab(const QString& name, bool alwaysVisible) {
    auto* tab = new TRibbonTab(this, name, alwaysVisible);
    // The tab text starts as the object name until SetTabCaption replaces it.
    addTab(tab, name);
    return tab;
}

QList<TRibbonTab*> TRibbon::Tabs() const {
    QList<TRibbonTab*> tabs;
    for (int index = 0; index < count(); ++index) {
        // Every page must come from AddTab, since static_cast does not check the widget's type.
        tabs << static_cast<TRibbonTab*>(widget(index));
    }
    return tabs;
}

TRibbonButton* TRibbon::Button(const QString& name) const {
    // findChild searches the whole tree of tabs and groups and returns the first button with that
    // object name.
    return findChild<TRibbonButton*>(name);
}

void TRibbon::SetTabCaption(TRibbonTab* tab, const QString& caption) {
    setTabText(indexOf(tab), caption);
}

bool TRibbon::IsTabShown(const TRibbonTab* tab) const {
    // indexOf takes a non-const pointer; the cast serves only this lookup.
    return isTabVisible(indexOf(const_cast<TRibbonTab*>(tab)));
}

void TRibbon::UpdateVisibility() {
    for (TRibbonTab* tab : Tabs()) {
        bool anyGroup = false;
        for (TRibbonGroup* group : tab->Groups()) {
            const bool shown = group->HasVisibleButton();
            // Every group is visited, not just the ones up to the first shown, because each
            // group's own visibility must be set.
            group->setVisible(shown);
            anyGroup = anyGroup || shown;
        }
        setTabVisible(indexOf(tab), tab->AlwaysVisible() || anyGroup);
    }
}
