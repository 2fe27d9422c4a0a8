#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// A slim bar above a grid that tells the desk something about what it shows without a modal
// dialog ("The booking is outside the period shown"), with an optional button that acts on it
// and a close button. Hidden until Show is called.
class TMessageBar : public QWidget {
    Q_OBJECT
public:
    explicit TMessageBar(QWidget* parent);

    // Shows text; when actionText is not empty a button (btnMessageAction) runs action and then
    // hides the bar.
    void Show(const QString& text, const QString& actionText = QString(),
              std::function<void()> action = {});
    // The text shown; empty while the bar is hidden.
    QString Text() const;

private:
    QLabel* m_text = nullptr;
    QPushButton* m_btnAction = nullptr;
    QToolButton* m_btnClose = nullptr;
    std::function<void()> m_action;
};

// Shows text in the main window's status bar (the status tip of the window the widget is in);
// an empty text clears it.
void ShowStatusText(QWidget* widget, const QString& text);
