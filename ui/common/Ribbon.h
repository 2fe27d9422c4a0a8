#pragma once

#include <QList>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

class QAction;
class QFontMetrics;
class QHBoxLayout;
class QLabel;

// The rich text of a screen tip. A hint "title`body" shows its title in bold above the body; a
// hint without a grave accent is shown as it is.
QString ScreenTipHtml(const QString& hint);
// A button caption as shown: on one line when it fits lineWidth, else broken onto two lines at
// the space nearest its middle.
QString WrapRibbonCaption(const QString& caption, const QFontMetrics& metrics, int lineWidth);

// A large ribbon button: 32 x 32 icon with its text underneath, bound to one action. Its
// screen tip is the action's tool tip, split into title and body.
class TRibbonButton : public QToolButton {
    Q_OBJECT
public:
    TRibbonButton(QWidget* parent, const QString& name, QAction* action);

    QString ScreenTip() const;

protected:
    bool event(QEvent* event) override;
};

// A group of buttons with its caption underneath.
class TRibbonGroup : public QWidget {
    Q_OBJECT
public:
    TRibbonGroup(QWidget* parent, const QString& name);

    TRibbonButton* AddButton(const QString& name, QAction* action);
    const QList<TRibbonButton*>& Buttons() const { return m_buttonList; }
    bool HasVisibleButton() const;

    void SetCaption(const QString& caption);
    QString Caption() const;

private:
    QHBoxLayout* m_buttons = nullptr;
    QLabel* m_caption = nullptr;
    QList<TRibbonButton*> m_buttonList;
};

// One page of the ribbon.
class TRibbonTab : public QWidget {
    Q_OBJECT
public:
    TRibbonTab(QWidget* parent, const QString& name, bool alwaysVisible);

    TRibbonGroup* AddGroup(const QString& name);
    const QList<TRibbonGroup*>& Groups() const { return m_groups; }
    bool AlwaysVisible() const { return m_alwaysVisible; }

private:
    QHBoxLayout* m_layout = nullptr;
    QList<TRibbonGroup*> m_groups;
    bool m_alwaysVisible = false;
};

// The program's ribbon: tabs of groups of large buttons. Visibility flows upwards: a group is
// shown while one of its buttons is, a tab while one of its groups is, unless the tab is always
// shown.
class TRibbon : public QTabWidget {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent);

    TRibbonTab* AddTab(const QString& name, bool alwaysVisible = false);
    QList<TRibbonTab*> Tabs() const;
    TRibbonButton* Button(const QString& name) const;

    void SetTabCaption(TRibbonTab* tab, const QString& caption);
    bool IsTabShown(const TRibbonTab* tab) const;
    // Re-derives group and tab visibility from the buttons' visibility.
    void UpdateVisibility();
};
