// SPDX-License-Identifier: GPL-3.0-or-later
// Showing, editing and recording a note of one long line in the event memo.
// A plain-text edit lays a paragraph out whole, and without blanks its line
// breaking grows with the square of the length (QPlainText baseline below);
// the memo lays out only the pieces in view.
#include "app/EventNotes.h"
#include "app/NoteMemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One line of `kilobytes` KB: Cyrillic words, or a single word without blanks.
QString OneLine(int kilobytes, bool words)
{
    if (!words)
        return QString(kilobytes * 1024, QChar(u'ж'));
    QString text;
    const QString word = QStringLiteral("встреча ");
    while (text.size() < kilobytes * 1024)
        text += word;
    text.truncate(kilobytes * 1024);
    return text;
}

template <class Memo> void ShowMemo(Memo &memo)
{
    memo.resize(130, 186); // the memo's size in the window
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.show();
}

// SetNote and the first paint of the memo: what the user waits for.
void BM_ShowNote(benchmark::State &state)
{
    NoteMemo memo;
    ShowMemo(memo);
    const QString note = OneLine(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        memo.SetNote(note);
        benchmark::DoNotOptimize(memo.grab());
    }
}
BENCHMARK(BM_ShowNote)
    ->ArgsProduct({{16, 256, 1024}, {0, 1}})
    ->ArgNames({"KB", "words"})
    ->Unit(benchmark::kMillisecond);

// One key typed in the middle of the note, and the repaint.
void BM_TypeIntoNote(benchmark::State &state)
{
    NoteMemo memo;
    ShowMemo(memo);
    memo.SetNote(OneLine(int(state.range(0)), false));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(memo.document()->characterCount() / 2);
    memo.setTextCursor(cursor);
    for (auto _ : state) {
        memo.insertPlainText(QStringLiteral("я"));
        benchmark::DoNotOptimize(memo.grab());
    }
}
BENCHMARK(BM_TypeIntoNote)->Arg(1024)->ArgName("KB")->Unit(benchmark::kMillisecond);

// A line pasted into an empty memo (not loaded: the user's own text), and
// the repaint: what the user waits for after Ctrl+V.
void BM_PasteIntoNote(benchmark::State &state)
{
    NoteMemo memo;
    ShowMemo(memo);
    QGuiApplication::clipboard()->setText(OneLine(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        memo.SetNote(QString());
        memo.paste();
        benchmark::DoNotOptimize(memo.grab());
    }
}
BENCHMARK(BM_PasteIntoNote)
    ->ArgsProduct({{64, 1024}, {0, 1}})
    ->ArgNames({"KB", "words"})
    ->Unit(benchmark::kMillisecond);

// One key typed at the end of a pasted line, and the repaint.
void BM_TypeAfterPaste(benchmark::State &state)
{
    NoteMemo memo;
    ShowMemo(memo);
    QGuiApplication::clipboard()->setText(OneLine(int(state.range(0)), false));
    memo.paste();
    memo.setFocus();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&memo, &key);
        benchmark::DoNotOptimize(memo.grab());
    }
}
BENCHMARK(BM_TypeAfterPaste)->Arg(64)->ArgName("KB")->Unit(benchmark::kMillisecond);

// The memo's text encoded and stored in events.ini, replacing the date's
// note (two texts in turn, so that every round rewrites the file).
void BM_RecordNote(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("events.ini"));
    NoteMemo first;
    NoteMemo second;
    first.SetNote(OneLine(int(state.range(0)), true) + QStringLiteral("\n1"));
    second.SetNote(OneLine(int(state.range(0)), true) + QStringLiteral("\n2"));
    bool turn = false;
    for (auto _ : state) {
        const NoteMemo &memo = turn ? first : second;
        turn = !turn;
        if (!WriteNote(file, 2005, QStringLiteral("14.03.2005"), memo.Note()))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_RecordNote)->Arg(1024)->ArgName("KB")->Unit(benchmark::kMillisecond);

// A stored note read back: the file parsed and the value decoded.
void BM_ReadNote(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("events.ini"));
    if (!WriteNote(file, 2005, QStringLiteral("14.03.2005"),
                   OneLine(int(state.range(0)), true) + QStringLiteral("\n")))
        state.SkipWithError("write failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNote(file, 2005, QStringLiteral("14.03.2005")));
}
BENCHMARK(BM_ReadNote)->Arg(1024)->ArgName("KB")->Unit(benchmark::kMillisecond);

// The cause: a plain-text edit given the line as one paragraph.
void BM_PlainTextEditBaseline(benchmark::State &state)
{
    QPlainTextEdit memo;
    ShowMemo(memo);
    const QString note = OneLine(int(state.range(0)), false);
    for (auto _ : state) {
        memo.setPlainText(note);
        benchmark::DoNotOptimize(memo.grab());
    }
}
BENCHMARK(BM_PlainTextEditBaseline)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->ArgName("KB")
    ->Unit(benchmark::kMillisecond);

} // namespace
