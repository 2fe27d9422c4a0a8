/*
 * Tests TSingleInstance, which lets only one holder of a name succeed at Acquire and passes a
 * later attempt on to that holder. A second Acquire on a taken name fails and makes the first
 * instance emit RaiseRequested. The name is free again once its holder is destroyed, and a
 * leftover file at ServerName does not block Acquire.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include "shell/SingleInstance.h"

namespace {

QString UniqueName() {
    // Each test gets its own name from a fresh UUID, so tests and parallel runs never share an
    // instance.
    return QStringLiteral("QuendalTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstanceTest, SecondInstanceAsksTheFirstToRaiseItsWindow) {
    const QString name = UniqueName();
    TSingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

    TSingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstanceTest, NameIsFreeAgainOnceTheFirstHasEnded) {
    const QString name = UniqueName();
    {
        TSingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
    }
    TSingleInstance next(name);
    EXPECT_TRUE(next.Acquire());
}

TEST(SingleInstanceTest, LeftoverOfACrashedRunIsRemoved) {
    TSingleInstance instance(UniqueName());
    // A plain file is written where the server would listen, as a crashed run might leave behind.
    QFile leftover(instance.ServerName());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("stale");
    leftover.close();

    EXPECT_TRUE(instance.Acquire());
    // The text after the last '/' of ServerName is the name the first instance was made with, so
    // the second competes for the same name.
    TSingleInstance second(instance.ServerName().section(u'/', -1));
    EXPECT_FALSE(second.Acquire());
}

}  // namespace
