#pragma once

#include <QString>

// The product as users see it.
inline const QString ApplicationTitle = QStringLiteral("Orvane Front Desk");
inline const QString MakerName = QStringLiteral("Velmora Software");
inline const QString ProductVersion = QStringLiteral("1.0.0");
inline constexpr int ProductBuild = 100;
inline const QString SupportEmail = QStringLiteral("support@velmora-software.com");
