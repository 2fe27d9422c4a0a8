#pragma once

#include <QString>

// The product as users see it.
inline const QString ApplicationTitle = QStringLiteral("Orvane Front Desk");
inline const QString MakerName = QStringLiteral("Velmora Software");
inline const QString ProductVersion = QStringLiteral("1.0.0");
inline const QString ProductBuild = QStringLiteral("100");
inline const QString SupportEmail = QStringLiteral("support@velmora-software.com");
inline const QString HelpAddress = QStringLiteral("https://www.velmora-software.com/orvane/help");
