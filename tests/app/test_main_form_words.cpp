// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the user sees is Russian: the main window, its menus and
// tooltips, every dialog and box of the program and Qt's own file dialog, the
// guide and the about box. Screenshots of the guide, the about box and a file
// dialog go to /tmp/shots/.
#include "MainFormFixture.h"

#include "app/YearSteps.h"
#include "app/help/HelpForm.h"
#include "app/help/HelpGuide.h"
#include "app/today/TodayFeature.h"
#include "dialogs/About.h"
#include "dialogs/SaveTo.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"
#include "platform/Application.h"
#include "platform/Errors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>

namespace {

// Latin words a Russian user is shown on purpose: names, the format and
// protocol names, the licence and key names as keyboards print them.
const QStringList kAllowedWords = {
    QStringLiteral("Orvalen"), QStringLiteral("iCalendar"),    QStringLiteral("INI"),
    QStringLiteral("PDF"),     QStringLiteral("PNG"),          QStringLiteral("GNU"),
    QStringLiteral("GPL"),     QStringLiteral("Kelvor"),       QStringLiteral("GPL-3.0-or-later"),
    QStringLiteral("Enter"),   QStringLiteral("Ctrl"),         QStringLiteral("Home"),
    QStringLiteral("F1"),      QStringLiteral("Windows-1251"), QStringLiteral("XML"),
    QStringLiteral("JSON"),    QStringLiteral("CalDAV"),       QStringLiteral("SHA-256")};

// The Latin words of a text that are neither allowed nor part of a file
// name, a file pattern, a path, an address, an option or a key combination.
QStringList ForeignWords(QString text)
{
    // A rich text label shows its text, not its markup.
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    static const QRegularExpression kNotWords(QStringLiteral(
        R"(https?://\S+|\*\.\w+|--[a-z-]+|\b(?:Ctrl|Alt|Shift)\+\w+|[\w~.:-]*[./\\][\w./\\-]+)"));
    static const QRegularExpression kWord(
        QStringLiteral(R"([A-Za-z][A-Za-z0-9]*(?:-[A-Za-z0-9.]+)*)"));
    text.replace(kNotWords, QStringLiteral(" "));
    QStringList foreign;
    for (auto it = kWord.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (!kAllowedWords.contains(word))
            foreign << word;
    }
    return foreign;
}

TEST(ForeignWords, FindsEnglishAndLetsNamesFilesAndAddressesPass)
{
    EXPECT_EQ(ForeignWords(QStringLiteral("Cannot create file /tmp/a.ini")),
              (QStringList{"Cannot", "create", "file"}));
    EXPECT_EQ(ForeignWords(QStringLiteral("Календарь (*.cal);;All (*.*)")), QStringList{"All"});
    EXPECT_EQ(ForeignWords(QStringLiteral("12 bytes, 16 Dec")), (QStringList{"bytes", "Dec"}));
    EXPECT_EQ(ForeignWords(QStringLiteral("version 1.0")), QStringList{"version"});
    EXPECT_TRUE(ForeignWords(QStringLiteral("условия <a href=\"https://example.org/x\">GNU GPL "
                                            "версии 3</a>"))
                    .isEmpty());
    EXPECT_EQ(ForeignWords(QStringLiteral("<b>Open</b> файл")), QStringList{"Open"});
    EXPECT_TRUE(ForeignWords(QStringLiteral("Orvalen: jobdates.ini, Ctrl+S, F1, "
                                            "https://www.gnu.org/licenses/ --data-dir "
                                            "~/.local/share/Orvalen GPL-3.0-or-later"))
                    .isEmpty());
    // A Windows path, as its file dialog shows the folder: a path, no words.
    EXPECT_TRUE(ForeignWords(QStringLiteral("C:\\users\\root\\Temp\\Orvalen-QDKRJr")).isEmpty());
    EXPECT_EQ(ForeignWords(QStringLiteral("Look in: C:\\Temp")), (QStringList{"Look", "in"}));
}

// The texts a widget and its children show: captions, labels, buttons, list
// items, tooltips, menus and their actions, item views' headers and cells,
// and the guide's text.
QStringList ShownTexts(const QWidget *root)
{
    QStringList texts;
    const auto add = [&texts](const QString &text) {
        if (!text.trimmed().isEmpty())
            texts << text;
    };
    add(root->windowTitle());
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(const_cast<QWidget *>(root));
    for (const QWidget *widget : widgets) {
        add(widget->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            add(group->title());
        if (const auto *menu = qobject_cast<const QMenu *>(widget))
            add(menu->title());
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        if (const auto *browser = qobject_cast<const QTextBrowser *>(widget))
            add(browser->toPlainText());
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget);
            view != nullptr && view->model() != nullptr) {
            const QAbstractItemModel *model = view->model();
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                add(model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                for (int c = 1; c < model->columnCount(view->rootIndex()); ++c)
                    add(model->index(r, c, view->rootIndex()).data().toString());
        }
        for (const QAction *action : widget->actions()) {
            add(action->text());
            add(action->toolTip());
        }
    }
    return texts;
}

// The tooltip Qt shows over a widget: its own, else that of the nearest
// parent that has one (the tooltip event goes up until a widget takes it).
QString ToolTipShownOver(const QWidget *widget, const QWidget *top)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->toolTip().isEmpty() || widget == top)
            return widget->toolTip();
    }
    return QString();
}

// Fails with every text that holds a foreign word, naming where it was seen.
void ExpectRussian(const QStringList &texts, const char *where)
{
    for (const QString &text : texts) {
        const QStringList foreign = ForeignWords(text);
        EXPECT_TRUE(foreign.isEmpty()) << where << ": \"" << text.toStdString() << "\" ("
                                       << foreign.join(QLatin1Char(',')).toStdString() << ")";
    }
}

class MainFormWords : public MainFormTest {
protected:
    void SetUp() override
    {
        platform::PrepareApplication(*qApp);
        // The screenshots' folder, which a fresh machine lacks.
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("/tmp/shots")));
        // A file beside the settings, so the file dialog has sizes and dates to show.
        WriteIni(QStringLiteral("jobdates.ini"),
                 {QStringLiteral("[2007]"), QStringLiteral("Март=8")});
    }

    // Runs `command`, collects the texts of the modal widget it opens (after
    // `prepare` ran on it), saves its picture to `shot` when given, closes it.
    QStringList TextsOfModal(const std::function<void()> &command,
                             const std::function<void(QWidget *)> &prepare = {},
                             const QString &shot = QString())
    {
        QStringList texts;
        bool opened = false;
        testsupport::AnswerNextModal(command, [&](QWidget *modal) {
            opened = true;
            if (prepare)
                prepare(modal);
            texts = ShownTexts(modal);
            if (!shot.isEmpty())
                EXPECT_TRUE(modal->grab().save(shot)) << shot.toStdString();
        });
        EXPECT_TRUE(opened);
        return texts;
    }
};

} // namespace

TEST_F(MainFormWords, QtsOwnTextsAndTheLocaleAreRussian)
{
    EXPECT_TRUE(platform::QtTranslationsLoaded());
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
}

TEST_F(MainFormWords, EveryTextOfTheWindowItsMenusAndItsBoxesIsRussian)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    ExpectRussian(ShownTexts(&form), "main window");
    // Every widget that shows no text of its own, and every command of a
    // menu, tells what it does in a tooltip.
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool glyphOnly = button != nullptr && button->text().isEmpty();
        const bool clickable =
            label != nullptr && label->cursor().shape() == Qt::PointingHandCursor;
        const bool number =
            label != nullptr && (label == form.lCountDays || label == form.lYearDaysCnt);
        if ((glyphOnly || clickable || number || widget == form.edYear || widget == form.udYear) &&
            widget->isVisibleTo(&form) && !widget->objectName().startsWith(QLatin1String("Cells")))
            EXPECT_FALSE(ToolTipShownOver(widget, &form).isEmpty())
                << widget->objectName().toStdString();
    }
    EXPECT_EQ(form.bbtnEventRecord->toolTip(), QStringLiteral("Запомнить заметку (Ctrl+S)"));
    const std::pair<QAction *, QKeySequence> shortcuts[] = {
        {form.mnOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form.mnRecordNote, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form.mnSave, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {form.mnExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {form.Feature<HelpGuide>()->mnHelp, QKeySequence(Qt::Key_F1)},
        {form.Feature<TodayFeature>()->mnToday, QKeySequence(Qt::CTRL | Qt::Key_Home)}};
    for (const auto &[action, keys] : shortcuts)
        EXPECT_EQ(action->shortcut(), keys) << action->objectName().toStdString();

    ExpectRussian(TextsOfModal([&] { form.mnDates->trigger(); }), "red dates");
    ExpectRussian(TextsOfModal([&] { form.mnPeriod->trigger(); }), "schedule");
    ExpectRussian(
        TextsOfModal(
            [&] { form.mnSave->trigger(); },
            [](QWidget *dialog) {
                auto *save = qobject_cast<TSaveToForm *>(dialog);
                ASSERT_NE(save, nullptr);
                EXPECT_FALSE(
                    ForeignWords(save->SaveToDialog->nameFilters().join(QLatin1Char(' '))).size());
            }),
        "export");
    ExpectRussian(
        TextsOfModal([&] { form.mnAbout->trigger(); }, {}, QStringLiteral("/tmp/shots/about.png")),
        "about box");
    // Qt's own file dialog, with the program's filters, sizes and dates.
    ExpectRussian(TextsOfModal([&] { form.mnOpen->trigger(); },
                               [](QWidget *dialog) {
                                   auto *files = qobject_cast<QFileDialog *>(dialog);
                                   ASSERT_NE(files, nullptr);
                                   files->setViewMode(QFileDialog::Detail);
                                   files->resize(640, 360);
                                   // The folder is read in the background.
                                   QTest::qWait(400);
                                   if (auto *tree = files->findChild<QTreeView *>())
                                       tree->header()->resizeSections(
                                           QHeaderView::ResizeToContents);
                                   ExpectRussian(files->nameFilters(), "open filters");
                               },
                               QStringLiteral("/tmp/shots/file_dialog.png")),
                  "open file dialog");
    // The messages the program builds.
    ExpectRussian({platform::DateConvertError(QStringLiteral("31.02.2005")).Message(),
                   platform::FileCreateError(QStringLiteral("/tmp/a.cal")).Message(),
                   platform::IniWriteError(QStringLiteral("/tmp/a.ini")).Message(),
                   YearRangeMessage()},
                  "messages");
}

// A command that opens a box ends in the ellipsis character (U+2026), in its
// menu and in its button's tooltip, never in three full stops; those that
// open a box do end in one.
TEST_F(MainFormWords, CommandsThatAskMoreEndInAnEllipsis)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    QStringList texts;
    for (const QMenu *menu : form.menuBar()->findChildren<QMenu *>())
        for (const QAction *action : menu->actions())
            texts << action->text();
    for (const QAbstractButton *button : form.findChildren<QAbstractButton *>())
        texts << button->toolTip();
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
    for (QAction *action :
         {form.mnOpen, form.mnSave, form.mnDates, form.mnPeriod, form.mnAbout, form.mnDateNumber})
        EXPECT_TRUE(action->text().endsWith(QChar(0x2026))) << action->text().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Печать…")));
}

TEST_F(MainFormWords, F1ShowsTheGuideBuiltIntoTheProgram)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    QTest::keyClick(&form, Qt::Key_F1);
    auto *help = form.findChild<THelpForm *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->tbHelp->source(), QUrl(QString::fromLatin1(kHelpPage)));
    const QString guide = help->tbHelp->toPlainText();
    for (const char *topic :
         {"Запомнить", "дата 1", "дата 2", "Число дня", "Воскресенья", "красные", "jobdates.ini",
          "Открыть", "[2026]", "perioday.ini", "Пасхалия", "Экспорт в iCalendar",
          "Импорт из iCalendar", "Папка данных", "events.ini", "Сегодня", "Напоминание",
          "Синхронизация", "CalDAV"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(topic), Qt::CaseInsensitive)) << topic;
    ExpectRussian(ShownTexts(help), "guide");
    help->resize(560, 640);
    QTest::qWait(50);
    EXPECT_TRUE(help->grab().save(QStringLiteral("/tmp/shots/help.png")));
    // F1 again brings the same window back, no second one.
    help->close();
    form.Feature<HelpGuide>()->mnHelp->trigger();
    EXPECT_EQ(form.findChildren<THelpForm *>().size(), 1);
    EXPECT_TRUE(help->isVisible());
}
