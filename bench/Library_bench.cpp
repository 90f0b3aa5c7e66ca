// The part libraries under load: searching a library of 20,000 entries by two words, and painting one
// screen of catalogue cells (eight rows) of a symbol made of 200 shapes.
//
// Search: the module's Search (words bound as parameters, upper-cased through the program's own function
// and compared with instr, every row fetched into the result model) against the plainest statement that
// does the same work: SQLite's own case-blind LIKE over the same table on a second connection, stepping
// through the rows forward only. "ratio" is the module's time over the plain statement's.
//
// Preview: DrawPreview of the eight cells (fitted, with the status dot) against reading the same text into
// a fresh help shape and drawing it into each cell without fitting or status. "screen_ms" is the time of
// one screen of cells (goal: well within a 16 ms frame), "ratio" as above.

#include "cad/core/HelpShape.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelHelpShape.h"
#include "ui/library/LibraryDataModules.h"

#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int entryCount = 20000;
constexpr int cellRows = 8;
constexpr int shapeCount = 200;

template <class Work> double timed(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void fillLibrary(TZelUserLibraryDataModule& library) {
    library.ExecSQL(QStringLiteral("begin"));
    const QStringList kinds{QStringLiteral("Wegeventil"), QStringLiteral("Drossel"),
                            QStringLiteral("Zylinder"), QStringLiteral("Schalter"),
                            QStringLiteral("Ölbehälter")};
    for (int i = 0; i < entryCount; ++i) {
        const QString name = QStringLiteral("%1/2-%2 %3").arg(2 + i % 4).arg(kinds[i % kinds.size()]).arg(i);
        library.ExecSQL(QStringLiteral("insert into Catalogue (IDTRee, Description, ContentW, SortOrder) "
                                       "values (1, ?, ?, ?)"),
                        {name, QStringLiteral("text ") + name, i});
    }
    library.ExecSQL(QStringLiteral("commit"));
}

void BM_SearchTwoWords(benchmark::State& state) {
    QTemporaryDir folder;
    TZelUserLibraryDataModule library(nullptr, folder.path());
    library.Open(false);
    fillLibrary(library);
    QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plain.setDatabaseName(folder.filePath(QStringLiteral("Zel_User.ABS")));
    plain.open();
    double moduleSeconds = 0;
    double plainSeconds = 0;
    int hits = 0;
    for (auto _ : state) {
        const double moduleTime = timed([&] { hits = library.Search(QStringLiteral("ventil 3/2"), true); });
        const double plainTime = timed([&] {
            QSqlQuery query(plain);
            query.setForwardOnly(true);
            query.prepare(QStringLiteral("select id, idtree, description, content, contentw from Catalogue "
                                         "where description like ? and description like ?"));
            query.addBindValue(QStringLiteral("%ventil%"));
            query.addBindValue(QStringLiteral("%3/2%"));
            query.exec();
            int rows = 0;
            while (query.next())
                ++rows;
            benchmark::DoNotOptimize(rows);
        });
        moduleSeconds += moduleTime;
        plainSeconds += plainTime;
        state.SetIterationTime(moduleTime);
    }
    library.CloseSearch();
    plain.close();
    plain = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    state.counters["hits"] = hits;
    state.counters["search_ms"] = moduleSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = moduleSeconds / plainSeconds;
}
BENCHMARK(BM_SearchTwoWords)->UseManualTime()->Unit(benchmark::kMillisecond);

// A group of 100 rectangles and 100 lines spread over 80 x 60 mm, as one library entry's text.
QString symbolText() {
    TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    auto* group = TLBase::Create<TLGroupedShape>(help.get(), help.get(), QString());
    for (int i = 0; i < shapeCount / 2; ++i) {
        const int x = (i % 10) * 8 * kMillimetre;
        const int y = (i / 10) * 6 * kMillimetre;
        TLRectangle::CreateAt(group, help.get(), x, y, x + 6 * kMillimetre, y + 4 * kMillimetre);
        TLLine::CreateAt(group, help.get(), x, y, x + 6 * kMillimetre, y + 4 * kMillimetre);
    }
    return group->SaveToString();
}

void BM_PaintCatalogueScreen(benchmark::State& state) {
    TZelUserLibraryDataModule library;
    const QString text = symbolText();
    QImage screen(358, cellRows * 100, QImage::Format_RGB32);
    QImage plainScreen(screen.size(), QImage::Format_RGB32);
    const auto cell = [](int row) { return QRect(0, row * 100 + 22, 358, 78); };
    double moduleSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const double moduleTime = timed([&] {
            QPainter painter(&screen);
            for (int row = 0; row < cellRows; ++row)
                library.DrawPreview(&painter, cell(row), true, true, text);
        });
        const double plainTime = timed([&] {
            QPainter painter(&plainScreen);
            for (int row = 0; row < cellRows; ++row) {
                TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
                InsertShapesFromText(help.get(), 0, 0, text);
                painter.save();
                painter.setClipRect(cell(row));
                painter.translate(cell(row).topLeft());
                help->Draw(painter, false);
                painter.restore();
            }
        });
        benchmark::DoNotOptimize(screen.constBits());
        benchmark::DoNotOptimize(plainScreen.constBits());
        moduleSeconds += moduleTime;
        plainSeconds += plainTime;
        state.SetIterationTime(moduleTime);
    }
    state.counters["screen_ms"] = moduleSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = moduleSeconds / plainSeconds;
}
BENCHMARK(BM_PaintCatalogueScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
