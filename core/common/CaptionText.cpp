#include "common/CaptionText.h"

#include <QCoreApplication>

QString CaptionText(const QString& section, const QString& captionName,
                    const QString& defaultText) {
    // The caption name travels as the disambiguation: one section holds many captions whose
    // default texts may be equal.
    const QByteArray context = QByteArray(CaptionContextPrefix) + section.toUtf8();
    return QCoreApplication::translate(context.constData(), defaultText.toUtf8().constData(),
                                       captionName.toUtf8().constData());
}
