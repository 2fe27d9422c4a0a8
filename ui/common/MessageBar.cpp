/*
 * A message bar, hidden until shown, with an optional action button and a close button, plus a
 * helper that puts text in the status bar. Each Show replaces both the text and the callback; Text
 * reports nothing while the bar is hidden.
 */
#include "common/MessageBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>

TMessageBar::TMessageBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MessageBar"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 248, 220));
    colours.setColor(QPalette::WindowText, QColor(60, 50, 0));
    setPalette(colours);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblMessage"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_btnAction = new QPushButton(this);
    m_btnAction->setObjectName(QStringLiteral("btnMessageAction"));
    // Not auto-default, so Enter in a surrounding dialog does not press it.
    m_btnAction->setAutoDefault(false);
    m_btnClose = new QToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnMessageClose"));
    m_btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_btnClose->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_btnAction);
    layout->addWidget(m_btnClose);
    connect(m_btnAction, &QPushButton::clicked, this, [this] {
        // Hidden first: the action may show another message.
        hide();
        // The callback is copied before it runs, so a Show called from inside it can replace
        // m_action without destroying the function being run.
        if (const auto action = m_action) {
            action();
        }
    });
    connect(m_btnClose, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void TMessageBar::Show(const QString& text, const QString& actionText,
                       std::function<void()> action) {
    m_text->setText(text);
    m_action = std::move(action);
    m_btnAction->setText(actionText);
    // The button appears only with both a caption and a callable action.
    m_btnAction->setVisible(!actionText.isEmpty() && m_action);
    show();
}

QString TMessageBar::Text() const {
    // isHidden reads the bar's own flag, so a shown bar inside a hidden window still reports its
    // text.
    return isHidden() ? QString() : m_text->text();
}

void ShowStatusText(QWidget* widget, const QString& text) {
    if (!widget) {
        return;
    }
    // The event travels up to the main window, which shows it in its status bar.
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(widget, &tip);
}
