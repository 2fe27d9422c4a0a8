#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The about box. It fades in after it is shown.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent);

    // The current opacity, 0 to 255.
    int Alpha() const { return m_alpha; }
    QTimer* FadeTimer() const { return m_fadeTimer; }
    // One tick of the fade-in.
    void FadeStep();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetAlpha(int alpha);

    QLabel* m_lblEmail = nullptr;
    QTimer* m_fadeTimer = nullptr;
    int m_alpha = 255;
};
