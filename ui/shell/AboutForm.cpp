/*
 * Builds the about dialog from product constants and translated captions, then fades it in each
 * time it is shown. showEvent centres it over the owner's window, sets the opacity to zero and
 * starts a timer whose ticks call FadeStep until the dialog is opaque. The support address label
 * is watched by an event filter, so a left click on it opens a mail message.
 */
#include "shell/AboutForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "common/DialogBase.h"
#include "common/Product.h"
#include "common/UiSeams.h"

namespace {

// One tick every 100 ms, raising alpha by 25 up to 250 before the jump to full. From 0 that is ten
// steps to 250, and an eleventh tick sets 255 and stops, about 1.1 seconds in all.
constexpr int FadeInterval = 100;
constexpr int FadeStepAlpha = 25;
constexpr int FadeLastStep = 250;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so caption and constant strings are shown as they are and never read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ApplyStandardFont(this);
    setWindowTitle(
        FillPlaceholder(FormCaption(this, QStringLiteral("Caption"), QStringLiteral("About %s")),
                        ApplicationTitle));

    auto* product = NewLabel(this, "lblProductName", ApplicationTitle);
    QFont bold = StandardFont();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    product->setFont(bold);
    auto* version = NewLabel(
        this, "lblVersion",
        FillPlaceholder(FillPlaceholder(FormCaption(this, QStringLiteral("lblVersion"),
                                                    QStringLiteral("Version %s (Build %d)")),
                                        ProductVersion),
                        ProductBuild));
    auto* rights = NewLabel(this, "lblCopyright", QString());
    ApplyCaption(this, rights, QStringLiteral("All rights reserved."));
    auto* maker = NewLabel(this, "lblMaker", MakerName);
    auto* support = NewLabel(this, "lblSupport", QString());
    ApplyCaption(this, support, QStringLiteral("Support Email"));
    m_lblEmail = NewLabel(this, "lblEmail", SupportEmail);
    m_lblEmail->setCursor(Qt::PointingHandCursor);
    QFont link = StandardFont();
    link.setUnderline(true);
    m_lblEmail->setFont(link);
    QPalette palette = m_lblEmail->palette();
    palette.setColor(QPalette::WindowText, QColor(Qt::blue));
    m_lblEmail->setPalette(palette);
    m_lblEmail->installEventFilter(this);

    auto* btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    ApplyCaption(this, btnOK, QStringLiteral("&OK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* mail = new QHBoxLayout;
    mail->addWidget(support);
    mail->addWidget(m_lblEmail);
    mail->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(rights);
    layout->addWidget(maker);
    layout->addLayout(mail);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and can't be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setObjectName(QStringLiteral("FadeTimer"));
    m_fadeTimer->setInterval(FadeInterval);
    connect(m_fadeTimer, &QTimer::timeout, this, &TAboutForm::FadeStep);
}

void TAboutForm::FadeStep() {
    // Adds a step while the result stays within 250. Otherwise, for example 250 + 25 = 275, it
    // lands on exactly 255 and stops the timer.
    if (m_alpha + FadeStepAlpha <= FadeLastStep) {
        SetAlpha(m_alpha + FadeStepAlpha);
        return;
    }
    SetAlpha(255);
    m_fadeTimer->stop();
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the parent's top-level window when there is a parent; otherwise it stays where Qt
    // placed it.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        move(owner->geometry().center() - rect().center());
    }
    SetAlpha(0);
    m_fadeTimer->start();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the email label is consumed; every other event goes to the
    // default handling.
    if (watched == m_lblEmail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenUrl(QUrl(QStringLiteral("mailto:") + SupportEmail));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Maps the 0 to 255 alpha onto Qt's 0.0 to 1.0 opacity; for example, 128 gives about 0.5.
void TAboutForm::SetAlpha(int alpha) {
    m_alpha = alpha;
    setWindowOpacity(alpha / 255.0);
}
