/*
 * Checks that the settings, tax, currency, backup, restore and period-selector code finds a
 * Spanish caption for every key it looks up. The test sets the language index to 2, reloads the
 * captions and clears the record of missing keys. It then drives each form, rejects every modal
 * dialog through the script and answers file dialogs with paths in a scratch folder. Finally it
 * expects the exact list of dialogs opened and an empty missing-key set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/UiSeams.h"
#include "reports/PeriodSelector.h"
#include "rooms/Currency.h"
#include "rooms/Tax.h"
#include "rooms/TaxRatioForm.h"
#include "shell/BackupRestore.h"
#include "shell/OptionsForm.h"

namespace {

// Opens every dialog of the settings, taxes, currencies, backup and restore, and the period
// selector in Spanish, driven far enough that their messages are looked up too.
TEST(AdminTranslations, EveryCaptionHasASpanishRow) {
    TTestDatabase db;
    TSysCurrencyList currencies;
    // One currency and one tax ratio exist so that Edit and Delete on both lists have a row to act
    // on; the expected list below shows two edit forms and a confirm for each.
    currencies.Add(TSysCurrency{QStringLiteral("A"), QStringLiteral("Euro"), QStringLiteral("EUR"),
                                1.1, 0, 0});
    ASSERT_TRUE(db.Manager().Rates().SaveCurrencies(currencies));
    TTaxRatio vat{QString(), QStringLiteral("VAT"), 16};
    ASSERT_TRUE(db.Manager().Rates().SaveTaxRatio(vat));

    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    // Captions are reloaded after the section is saved, and the missing-key record is cleared, so
    // only lookups made from here on count.
    db.Manager().Settings().ReloadCaptions();
    db.Manager().Settings().ClearMissingCaptionKeys();

    // Rejecting cancels every dialog, so nothing is added, changed or deleted, but each dialog is
    // still built and shown its captions.
    TDialogScript script([](QDialog& dialog) { return TDialogScript::Reject(dialog); });
    QTemporaryDir elsewhere;
    QString answer;
    const auto fileAnswer = [&](QWidget*, const QString&, const QString&, const QString&) {
        return answer;
    };
    UiSeams().getOpenFileName = fileAnswer;
    UiSeams().getSaveFileName = fileAnswer;

    {
        TOptionForm options(db.Manager());
        EXPECT_EQ(options.windowTitle(), QStringLiteral("Configuración"));
        for (const char* button : {"btnAdd", "btnEdit", "btnDelete"}) {
            ClickButton(Find<QPushButton>(&options, QString::fromLatin1(button)));
        }
        // Row 1 is selected and the file answer names a file that does not exist, so Browse ends
        // in a message dialog.
        Find<QListWidget>(&options, QStringLiteral("lstFrameList"))->setCurrentRow(1);
        answer = elsewhere.filePath(QStringLiteral("missing.jpg"));
        ClickButton(Find<QPushButton>(&options, QStringLiteral("btnBrowse")));
    }
    {
        TTaxRatioForm taxes(db.Manager());
        for (const char* button : {"btnAdd", "btnEdit", "btnDelete"}) {
            ClickButton(Find<QPushButton>(&taxes, QString::fromLatin1(button)));
        }
    }
    answer = elsewhere.filePath(QStringLiteral("copy.bak"));
    // The first backup writes copy.bak and the second finds it already there, so both the done and
    // the failed messages are looked up. The restores then take that copy and a file that does not
    // exist.
    BackupDatabase(db.Manager().Backup(), nullptr);
    BackupDatabase(db.Manager().Backup(), nullptr);
    RestoreDatabase(db.Manager().Backup(), nullptr);
    answer = db.FileName() + QStringLiteral(".missing");
    RestoreDatabase(db.Manager().Backup(), nullptr);
    {
        QWidget panel;
        auto* combo = new QComboBox(&panel);
        auto* from = new QDateEdit(&panel);
        auto* to = new QDateEdit(&panel);
        // Only constructing the selector and filling the combo is needed here; neither opens a
        // dialog, so the expected list has no entry for them.
        TPeriodSelector past(TPeriodKind::Past, combo, from, to);
        FillPeriods(combo, TPeriodList::Future);
    }

    // Eleven dialogs: edit, edit and confirm for currencies and for taxes, one message from
    // Browse, and four from the two backups and two restores.
    EXPECT_EQ(
        script.Opened(),
        QStringList({"SysCurrencyEditForm", "SysCurrencyEditForm", "ConfirmDialogForm",
                     "InfoDialogForm", "TaxRatioEditForm", "TaxRatioEditForm", "ConfirmDialogForm",
                     "InfoDialogForm", "InfoDialogForm", "InfoDialogForm", "InfoDialogForm"}));
    EXPECT_TRUE(db.Manager().Settings().MissingCaptionKeys().isEmpty())
        << qPrintable(db.Manager().Settings().MissingCaptionKeys().values().join(u' '));
}

}  // namespace
