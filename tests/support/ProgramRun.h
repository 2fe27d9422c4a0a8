#pragma once

#include <QString>
#include <QStringList>

// What a run of the built program printed and how it ended.
struct TProgramRun {
    // -1 when it crashed or did not end within a minute.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs program as a user meets it: a process of its own, with home (a folder of the test) as its
// data and runtime home, so the default data folder is inside the test's folder. There is no
// display to reach: a program that made its window here would abort.
TProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& home);
