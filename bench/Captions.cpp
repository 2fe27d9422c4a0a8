#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <vector>

#include "BenchDatabase.h"
#include "common/Values.h"
#include "stores/FrameManager.h"

namespace {

constexpr int FormCount = 60;
constexpr int CaptionsPerForm = 50;
constexpr int StaffCount = 3000;

QString Form(int i) {
    return QStringLiteral("Bench%1Form").arg(i);
}

QString Component(int i) {
    return QStringLiteral("lblField%1").arg(i);
}

// A few thousand captions and staff rows.
void FillCaptionsAndStaff(QSqlDatabase& db) {
    QSqlQuery caption(db);
    caption.prepare(
        QStringLiteral("Insert Into SysCaption(LangIndex, SectionName, "
                       "CaptionName, \"Value\") Values(1, ?, ?, ?)"));
    for (int form = 0; form < FormCount; ++form) {
        for (int c = 0; c < CaptionsPerForm; ++c) {
            caption.addBindValue(Form(form));
            caption.addBindValue(Component(c));
            caption.addBindValue(QStringLiteral("Caption %1.%2").arg(form).arg(c));
            caption.exec();
        }
    }
    QSqlQuery staff(db);
    staff.prepare(QStringLiteral("Insert Into Staff(ID, Name, Password) Values(?, ?, ?)"));
    for (int i = 0; i < StaffCount; ++i) {
        staff.addBindValue(NewGuid());
        staff.addBindValue(QStringLiteral("user%1").arg(i));
        staff.addBindValue(QStringLiteral("$argon2id$placeholder"));
        staff.exec();
    }
}

TBenchDatabase& Database() {
    static TBenchDatabase database(FillCaptionsAndStaff);
    return database;
}

struct TCaptionKey {
    QString Form;
    QString Component;
};

// The keys asked for, made once so that the loop measures only the lookup.
std::vector<TCaptionKey> Keys(const QString& onlyForm = QString()) {
    std::vector<TCaptionKey> keys;
    for (int form = 0; form < FormCount; ++form) {
        for (int c = 0; c < CaptionsPerForm; ++c) {
            keys.push_back({onlyForm.isEmpty() ? Form(form) : onlyForm, Component(c)});
        }
    }
    return keys;
}

void RunGetCaption(benchmark::State& state, const std::vector<TCaptionKey>& keys) {
    TFrameManager& fm = Database().Manager();
    const QString fallback = QStringLiteral("Default");
    std::size_t i = 0;
    for (auto _ : state) {
        const TCaptionKey& key = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(fm.Settings().GetCaption(key.Form, key.Component, fallback));
    }
}

void BM_GetCaptionHit(benchmark::State& state) {
    RunGetCaption(state, Keys());
}
BENCHMARK(BM_GetCaptionHit);

// A form captioning itself asks for many keys the language has no row for.
void BM_GetCaptionMiss(benchmark::State& state) {
    RunGetCaption(state, Keys(QStringLiteral("UntranslatedForm")));
}
BENCHMARK(BM_GetCaptionMiss);

// The name lookup of a login among a few thousand staff rows (an unknown name, so no password
// hash is verified).
void BM_LoginNameLookup(benchmark::State& state) {
    TFrameManager& fm = Database().Manager();
    const QString name = QStringLiteral("nobody");
    for (auto _ : state) {
        benchmark::DoNotOptimize(fm.Security().Login(name, QString()));
    }
}
BENCHMARK(BM_LoginNameLookup);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
