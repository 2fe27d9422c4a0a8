/*
 * Constants for the product name, maker, version, build number and support contact shown to users.
 */
#pragma once

#include <QString>

#include "common/Version.h"

// The product as users see it.
inline const QString ApplicationTitle = QStringLiteral("Orvane Front Desk");
inline const QString MakerName = QStringLiteral("Velmora Software");
inline const QString ProductVersion = QStringLiteral(ORVANE_VERSION);
inline constexpr int ProductBuild = ORVANE_BUILD_NUMBER;
inline const QString SupportEmail = QStringLiteral("support@velmora-software.com");
