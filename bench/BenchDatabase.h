#pragma once

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "data/DataModule.h"
#include "data/FrameManager.h"

// A database in a private folder, opened through the program's own start path. The rows a
// benchmark needs in bulk are written by fill straight into the file, in one transaction, before
// the data manager loads its caches.
class TBenchDatabase {
public:
    using TFill = std::function<void(QSqlDatabase& db)>;

    explicit TBenchDatabase(const TFill& fill = {});

    TFrameManager& Manager() { return *m_manager; }

private:
    QTemporaryDir m_dir;
    TMainDataModule m_dataModule;
    std::unique_ptr<TFrameManager> m_manager;
};

struct TDemoHotelCounts;

// The generated demo hotel (300 rooms, five years of bookings up to today), made once per program
// on first use.
TBenchDatabase& DemoHotelDatabase();
// What the generator wrote into it.
const TDemoHotelCounts& DemoHotelCounts();

// The main of every benchmark program: the Qt application object the database needs, then the
// benchmarks named on the command line.
int RunBenchmarks(int argc, char** argv);
