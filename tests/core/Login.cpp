#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "common/Config.h"
#include "security/Password.h"
#include "security/Rights.h"

TEST(Login, BuiltInAdminLogsInWithEmptyPasswordAndGetsEveryRight) {
    TTestDatabase db;
    EXPECT_EQ(db.Manager().Login(QStringLiteral("admin"), QString()), QStringLiteral("admin"));
    EXPECT_EQ(db.Manager().CurrentStaff().ID, BuiltIn::AdminStaffID);
    EXPECT_EQ(db.Manager().RightsText(), Rights::RightsToActions(Rights::AllRights()));
    EXPECT_TRUE(db.Manager().HasRight(QStringLiteral("MainForm"), QStringLiteral("RoomReportAction")));
    EXPECT_EQ(db.ErrorReports(), 0);
}
