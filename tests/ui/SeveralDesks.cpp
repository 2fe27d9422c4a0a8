#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

#include "SmallHotel.h"
#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "guests/Guest.h"
#include "guests/GuestEditForm.h"
#include "reservations/ReservationEditForm.h"
#include "security/Password.h"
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

// This desk's dialogs, opened before Marta changed the same record on another desk.
class StaleDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TStaff marta;
        marta.Name = QStringLiteral("Marta");
        marta.Password = Password::Hash(QStringLiteral("m"));
        marta.RoleID = BuiltIn::AdminRoleID;
        marta.Status = 1;
        ASSERT_TRUE(m_hotel.fm.Security().SaveStaff(marta));
        m_otherModule = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
        ASSERT_EQ(m_otherModule->ConnectDatabase(), TMainDataModule::OpenResult::Opened);
        m_other = std::make_unique<TFrameManager>(*m_otherModule);
        m_other->LoadCaches();
        ASSERT_EQ(m_other->Security().Login(QStringLiteral("Marta"), QStringLiteral("m")),
                  QStringLiteral("Marta"));
    }

    void TearDown() override {
        m_other.reset();
        m_otherModule.reset();
        EXPECT_EQ(m_hotel.db.ErrorReports(), 0);
    }

    // The refusal's answer: its list is kept, then the named button is pressed; any other
    // dialog is accepted.
    int AnswerStale(QDialog& form, const char* button) {
        if (form.objectName() != QStringLiteral("StaleRecordForm")) {
            return TDialogScript::Accept(form);
        }
        m_differences =
            Find<QPlainTextEdit>(&form, QStringLiteral("memDifferences"))->toPlainText();
        return TDialogScript::Click(form, QString::fromLatin1(button));
    }

    TSmallHotel m_hotel{{QStringLiteral("101")}};
    std::unique_ptr<TMainDataModule> m_otherModule;
    std::unique_ptr<TFrameManager> m_other;
    QString m_differences;
};

TEST_F(StaleDialogsTest, AGuestDialogKeepsWhatWasTypedAndReloadsTheStoredGuestOnRequest) {
    TGuest guest;
    guest.Name = QStringLiteral("Ana");
    guest.Phone1 = QStringLiteral("111");
    ASSERT_TRUE(m_hotel.fm.Guests().SaveGuest(guest));
    TGuest edited = guest;
    TGuestEditForm dialog(m_hotel.fm);
    dialog.Setup(edited);
    TGuest theirs = guest;
    theirs.Phone1 = QStringLiteral("222");
    ASSERT_TRUE(m_other->Guests().SaveGuest(theirs));

    const char* answer = "btnCancel";
    TDialogScript script([&](QDialog& form) { return AnswerStale(form, answer); });
    auto* phone = Find<QLineEdit>(&dialog, QStringLiteral("edtPhone1"));
    TypeInto(phone, QStringLiteral("333"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("StaleRecordForm")});
    EXPECT_TRUE(script.Messages().value(0).startsWith(QStringLiteral("Changed at ")) &&
                script.Messages().value(0).contains(QStringLiteral("by Marta")))
        << qPrintable(script.Messages().value(0));
    EXPECT_EQ(m_differences, QStringLiteral("Phone1: \u201c333\u201d \u2192 \u201c222\u201d"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(phone->text(), QStringLiteral("333")) << "what was typed stays";
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select Phone1 From Guest")), QStringLiteral("222"));

    answer = "btnReload";
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(phone->text(), QStringLiteral("222")) << "the stored guest is shown";
    TypeInto(phone, QStringLiteral("333"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select Phone1 From Guest")), QStringLiteral("333"));
}

TEST_F(StaleDialogsTest, AReservationDialogNeverUndoesAPaymentAnotherDeskAdded) {
    const QString id =
        m_hotel.Book(QStringLiteral("101"), QDate(2031, 5, 1), 2, QStringLiteral("Ana"));
    TReservation reservation;
    ASSERT_TRUE(m_hotel.fm.Database().LoadByID(reservation, QStringLiteral("Reservation"), id));
    TReservationEditForm dialog(m_hotel.fm);
    dialog.Setup(reservation);

    // Marta takes a payment of 100 on her desk.
    TReservation theirs;
    ASSERT_TRUE(m_other->Database().LoadByID(theirs, QStringLiteral("Reservation"), id));
    TRoomOccupationList nights;
    TReservationServiceList services;
    TReservationPaymentList payments;
    ASSERT_TRUE(m_other->Reservations().LoadRoomOccupations(nights, id));
    TReservationPayment& payment = payments.Add({});
    payment.PayType = QStringLiteral("Card");
    payment.Total = TMoney::FromCents(10000);
    ApplyTotals(theirs, ReservationTotals(nights, services, payments, {}, std::nullopt), {});
    ASSERT_TRUE(
        m_other->Reservations().SaveReservation(theirs, nights, payments, services).IsSaved());

    TDialogScript script([&](QDialog& form) { return AnswerStale(form, "btnReload"); });
    auto* note = Find<QPlainTextEdit>(&dialog, QStringLiteral("memSpecialRequirement"));
    note->setPlainText(QStringLiteral("Late arrival"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    ASSERT_EQ(script.Opened().count(QStringLiteral("StaleRecordForm")), 1)
        << qPrintable(script.Opened().join(u','));
    EXPECT_TRUE(script.Messages().join(u' ').contains(QStringLiteral("by Marta")));
    EXPECT_TRUE(
        m_differences.contains(QStringLiteral("Paid: \u201c0\u201d \u2192 \u201c100\u201d")))
        << qPrintable(m_differences);
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From ReservationPayment Where "
                                         "IsDelete = 0"))
                  .toInt(),
              1);
    EXPECT_EQ(note->toPlainText(), QString()) << "reloaded: the stored booking is shown";

    note->setPlainText(QStringLiteral("Late arrival"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From ReservationPayment Where "
                                         "IsDelete = 0"))
                  .toInt(),
              1)
        << "the payment survived the save from the reloaded dialog";
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select SpecialRequest From Reservation")),
              QStringLiteral("Late arrival"));
}

}  // namespace
