#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "guests/Guest.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"
#include "stores/Seed.h"

namespace {

// The main window of this desk, and a second desk writing to the same database.
class SeveralDesksTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {Rights::AllRights(), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        m_otherModule = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
        // Through the start path, as another desk of the same installation.
        ASSERT_EQ(m_otherModule->ConnectDatabase(), TMainDataModule::OpenResult::Opened)
            << qPrintable(m_otherModule->LastError());
        m_other = std::make_unique<TFrameManager>(*m_otherModule);
        m_other->LoadCaches();
        RegisterSections();
        m_form = std::make_unique<TMainForm>(m_db.Manager());
        m_form->show();
    }

    void TearDown() override {
        m_form.reset();
        m_other.reset();
        m_otherModule.reset();
    }

    void Show(const char* section) {
        m_form->ShowSection(m_form->Section(QString::fromLatin1(section)));
        ASSERT_EQ(m_form->CurrentSection()->objectName(), QString::fromLatin1(section));
    }
    void PressF5() { m_form->Action(QStringLiteral("RefreshAction"))->trigger(); }

    QStringList Column(int column) const {
        const auto* grid = Find<QTableView>(m_form->CurrentSection(), QStringLiteral("GridTable"));
        QStringList values;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            values << grid->model()->index(row, column).data().toString();
        }
        return values;
    }

    void OtherDeskSavesGuest(const QString& name) {
        TGuest guest;
        guest.Name = name;
        ASSERT_TRUE(m_other->Guests().SaveGuest(guest));
    }

    TTestDatabase m_db;
    TDialogScript m_script;
    std::unique_ptr<TMainDataModule> m_otherModule;
    std::unique_ptr<TFrameManager> m_other;
    std::unique_ptr<TMainForm> m_form;
};

TEST_F(SeveralDesksTest, AnotherDesksRecordsAppearOnF5AndWhenTheSectionIsShownAgain) {
    Show("GuestSectionForm");
    EXPECT_EQ(Column(0), QStringList());

    OtherDeskSavesGuest(QStringLiteral("Ana"));
    PressF5();
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("Ana")});

    OtherDeskSavesGuest(QStringLiteral("Bruno"));
    Show("RoomTypeSectionForm");
    Show("GuestSectionForm");
    EXPECT_EQ(Column(0).size(), 2) << "shown again, the section reads the guests anew";

    Show("StaffSectionForm");
    const int staff = Column(0).size();
    TStaff clerk;
    clerk.Name = QStringLiteral("Marta");
    ASSERT_TRUE(m_other->Security().SaveStaff(clerk));
    PressF5();
    EXPECT_EQ(Column(0).size(), staff + 1) << "the cached staff were read anew";
    EXPECT_TRUE(Column(0).contains(QStringLiteral("Marta")));
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(SeveralDesksTest, F5AppliesTheSettingsAndLanguageAnotherDeskSaved) {
    auto* dirtyList = Find<TRibbonButton>(m_form.get(), QStringLiteral("barDirtyList"));
    EXPECT_FALSE(dirtyList->isVisibleTo(m_form.get()));
    m_other->Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"), 1);
    m_other->Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(QStringLiteral("Config")));

    PressF5();
    EXPECT_TRUE(dirtyList->isVisibleTo(m_form.get())) << "room housekeeping was switched on";
    EXPECT_TRUE(m_form->Action(QStringLiteral("SpanishAction"))->isChecked());
    EXPECT_TRUE(m_db.Manager().Settings().Hotel().Housekeeping);
}

}  // namespace
