// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a word among 10,000 notes of 300 characters (events.ini of about
// 3 MB, 28 years of notes every day), as each key typed in the search box
// does; the first search after the file changed, which reads and indexes it
// again; and the notes of the months shown for the month list.
#include "app/EventNotes.h"
#include "app/NoteSearch.h"
#include "app/monthnotes/MonthNotesList.h"
#include "platform/AnsiText.h"
#include "platform/DateText.h"
#include "platform/ProfileCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kNotes = 10'000;
constexpr int kNoteLength = 300;

// Words of everyday notes; the word searched for is put into one note in fifty.
const QStringList kWords = {
    QStringLiteral("позвонить"), QStringLiteral("купить"),   QStringLiteral("встреча"),
    QStringLiteral("врач"),      QStringLiteral("отчёт"),    QStringLiteral("дача"),
    QStringLiteral("Маше"),      QStringLiteral("в"),        QStringLiteral("на"),
    QStringLiteral("хлеб"),      QStringLiteral("молоко"),   QStringLiteral("день"),
    QStringLiteral("рождения"),  QStringLiteral("Сергею"),   QStringLiteral("оплатить"),
    QStringLiteral("счёт"),      QStringLiteral("собрание"), QStringLiteral("поезд")};
const QString kWanted = QStringLiteral("Пирог");

// A note of kNoteLength characters, several lines.
QString NoteText(std::mt19937 &random, bool withWanted)
{
    QString text;
    std::uniform_int_distribution<qsizetype> word(0, kWords.size() - 1);
    while (text.size() < kNoteLength) {
        text += kWords[word(random)];
        text += (text.size() % 70 < 8) ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    text.truncate(kNoteLength);
    if (withWanted)
        text.replace(kNoteLength / 2, kWanted.size(), kWanted);
    return text;
}

// events.ini with kNotes notes, one a day from 1 January 2000, written as
// the program writes them (its codec, a section per year).
QString WriteNotesFile(const QTemporaryDir &dir)
{
    const QString fileName = dir.filePath(QStringLiteral("events.ini"));
    std::mt19937 random(27);
    QString text;
    QString section;
    for (int n = 0; n < kNotes; ++n) {
        const QDate date = QDate(2000, 1, 1).addDays(n);
        if (QString::number(date.year()) != section) {
            section = QString::number(date.year());
            text += QLatin1Char('[') + section + QStringLiteral("]\r\n");
        }
        text += platform::DateToText(date) + QLatin1Char('=') +
                EncodeNoteValue(NoteText(random, n % 50 == 0)) + QStringLiteral("\r\n");
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::EncodeAnsi(text)) < 0)
        std::abort();
    file.close();
    // A file written moments ago is read again at every look, in case it is
    // written again within its time stamps' granularity; the user types into
    // a file that has been still for longer.
    QThread::msleep(3200);
    return fileName;
}

// One key typed: the file asked whether it changed, the word looked for in
// every note, the hits made (the index stays while the file does).
void BM_FindWordInTenThousandNotes(benchmark::State &state)
{
    QTemporaryDir dir;
    NoteFinder finder(WriteNotesFile(dir));
    if (finder.Index().size() != std::size_t(kNotes))
        state.SkipWithError("notes not read");
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = finder.Index().Find(QStringLiteral("пирог")).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["notes"] = double(finder.Index().size());
    state.counters["hits"] = double(hits);
    state.counters["bytes"] = double(QFile(finder.FileName()).size());
}
BENCHMARK(BM_FindWordInTenThousandNotes)->Unit(benchmark::kMillisecond);

// A common letter: nearly every note is a hit with its excerpt.
void BM_FindLetterInTenThousandNotes(benchmark::State &state)
{
    QTemporaryDir dir;
    NoteFinder finder(WriteNotesFile(dir));
    finder.Index();
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = finder.Index().Find(QStringLiteral("о")).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_FindLetterInTenThousandNotes)->Unit(benchmark::kMillisecond);

// The first search after the file changed: read, parse, decode and fold
// every note, then find.
void BM_FirstFindAfterTheFileChanged(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = WriteNotesFile(dir);
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NoteFinder finder(fileName);
        platform::ForgetProfileDocument(fileName);
        state.ResumeTiming();
        hits = finder.Index().Find(QStringLiteral("пирог")).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_FirstFindAfterTheFileChanged)->Unit(benchmark::kMillisecond);

// Indexing a note of a megabyte pasted with every "ё" as "е" and the
// combining diaeresis (one letter in twelve), which the search composes
// piece by piece, and a search in it.
void BM_IndexAMegabyteNoteWithCombiningMarks(benchmark::State &state)
{
    QString note;
    while (note.size() < 1024 * 1024)
        note += QStringLiteral("Купить е\u0308лку, ");
    std::size_t hits = 0;
    for (auto _ : state) {
        NoteIndex index({{QDate(2026, 12, 31), note}});
        hits = index.Find(QStringLiteral("ёлку")).at(0).marks.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["marks"] = double(hits);
}
BENCHMARK(BM_IndexAMegabyteNoteWithCombiningMarks)->Unit(benchmark::kMillisecond);

// The notes of six months of 2013 from `first` on, as the widest layout shows them.
std::vector<DatedNote> SixMonths(const QString &fileName, int first)
{
    std::vector<DatedNote> shown;
    for (int month = first; month < first + 6; ++month) {
        std::vector<DatedNote> one = MonthNotes(fileName, 2013, month);
        std::move(one.begin(), one.end(), std::back_inserter(shown));
    }
    return shown;
}

// The month list of six months shown (the widest layout), file parsed already.
void BM_MonthListOfSixMonths(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = WriteNotesFile(dir);
    std::size_t notes = 0;
    for (auto _ : state) {
        const std::vector<DatedNote> shown = SixMonths(fileName, 3);
        notes = shown.size();
        benchmark::DoNotOptimize(notes);
    }
    state.counters["notes"] = double(notes);
}
BENCHMARK(BM_MonthListOfSixMonths)->Unit(benchmark::kMillisecond);

// One month: the list of the one-month layout, or its share of six.
void BM_MonthListOfOneMonth(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = WriteNotesFile(dir);
    std::size_t notes = 0;
    for (auto _ : state) {
        notes = MonthNotes(fileName, 2013, 3).size();
        benchmark::DoNotOptimize(notes);
    }
    state.counters["notes"] = double(notes);
}
BENCHMARK(BM_MonthListOfOneMonth)->Unit(benchmark::kMillisecond);

// A day chosen within the months shown, nothing stored: the list asks the
// file whether it changed and reads nothing more.
void BM_MonthListUnchanged(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = WriteNotesFile(dir);
    MonthNotesList list;
    std::vector<MonthNotesList::Month> months;
    for (int month = 3; month <= 8; ++month)
        months.push_back({2013, month});
    list.ShowMonths(fileName, months);
    for (auto _ : state)
        list.ShowMonths(fileName, months);
    state.counters["lines"] = double(list.count());
}
BENCHMARK(BM_MonthListUnchanged)->Unit(benchmark::kMillisecond);

// The same months put into the list widget (another set each time, so that
// the list is filled anew).
void BM_MonthListWidgetOfSixMonths(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = WriteNotesFile(dir);
    MonthNotesList list;
    list.resize(128, 140);
    list.show();
    int first = 1;
    for (auto _ : state) {
        list.ShowNotes(SixMonths(fileName, first));
        benchmark::DoNotOptimize(list.grab());
        first = first == 1 ? 7 : 1;
    }
    state.counters["lines"] = double(list.count());
}
BENCHMARK(BM_MonthListWidgetOfSixMonths)->Unit(benchmark::kMillisecond);

} // namespace
