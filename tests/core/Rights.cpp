/*
 * Checks how right numbers turn into form-action grants. RightsToActions maps a pipe-separated
 * list of right numbers to a text of Form.Action; entries. HasRight looks up a form and an action
 * in that text, and ActionsOf gives the entries of a single right. The cases fix which input
 * pieces are skipped, that lookups match only whole entries, and that no two rights share an
 * entry.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "security/Rights.h"

namespace {

TEST(Rights, OnlyRightNumbersOneToSixtyOneGrantActions) {
    // Pieces that are empty, non-numeric such as x, zero, negative or above 61 add nothing; for
    // example "-1|61" keeps only 61 and yields the single entry MainForm.RoomReportAction;. One
    // right can add several entries, as 6 shows.
    const struct {
        const char* rightStr;
        const char* rightsText;
    } cases[] = {
        {"1|x|0|62|9", "ReservationSectionForm.SearchAction;PermissionSectionForm.SearchAction;"},
        {"", ""},
        {"|", ""},
        {"-1|61", "MainForm.RoomReportAction;"},
        {"6", "RoomSectionForm.SearchAction;DirtyListSectionForm.SearchAction;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rights::RightsToActions(QString::fromLatin1(c.rightStr)),
                  QString::fromLatin1(c.rightsText))
            << c.rightStr;
    }
}

TEST(Rights, HasRightMatchesWholeEntriesOnly) {
    const QString text = Rights::RightsToActions(QStringLiteral("1|6|16|48"));
    // Form and action joined by a dot must match a whole entry exactly. Prefixes, shorter names,
    // other letter case and empty parts fail, and a form holding the ; separator must not reach
    // across two entries.
    const struct {
        const char* form;
        const char* action;
        bool granted;
    } cases[] = {
        {"ReservationSectionForm", "SearchAction", true},
        {"DirtyListSectionForm", "SearchAction", true},
        {"RoomSearchCenterSectionForm", "ReservationAction", true},
        {"StaffSectionForm", "ResetPasswordAction", true},
        {"", "AddAction", false},
        {"ReservationSectionForm", "", false},
        {"ReservationSectionForm", "Search", false},
        {"SectionForm", "SearchAction", false},
        {"reservationsectionform", "SearchAction", false},
        {"ReservationSectionForm", "EditAction", false},
        {"SearchAction;RoomSectionForm", "SearchAction", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Rights::HasRight(text, QString::fromLatin1(c.form), QString::fromLatin1(c.action)),
            c.granted)
            << c.form << "." << c.action;
    }
    // A null rights text grants nothing.
    EXPECT_FALSE(Rights::HasRight(QString(), QStringLiteral("MainForm"),
                                  QStringLiteral("CommonOptionAction")));
}

TEST(Rights, EveryRightNamesDistinctActions) {
    QSet<QString> seen;
    for (int id = 1; id <= Rights::RightCount; ++id) {
        const QString actions = Rights::ActionsOf(id);
        ASSERT_FALSE(actions.isEmpty()) << id;
        // Every piece must contain a dot, so ActionsOf separates its entries with ; but adds no
        // trailing ; the way RightsToActions does after each entry.
        for (const QString& entry : actions.split(u';')) {
            EXPECT_TRUE(entry.contains(u'.')) << id;
            // seen spans all rights, so each Form.Action entry belongs to only one right.
            EXPECT_FALSE(seen.contains(entry)) << qPrintable(entry);
            seen.insert(entry);
        }
    }
    EXPECT_TRUE(Rights::ActionsOf(0).isEmpty());
    EXPECT_TRUE(Rights::ActionsOf(62).isEmpty());
}

}  // namespace
