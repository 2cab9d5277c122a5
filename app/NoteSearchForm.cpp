// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteSearchForm.h"

#include "calendar/DayToolTip.h"
#include "platform/Plural.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The text searched for, wherever an excerpt shows it.
const QColor kMarkBackground(0xFF, 0xE0, 0x66);
const QColor kMarkText(Qt::black);

// "16 декабря 2026 г., среда (новый стиль)".
QString DateLine(const QDate &date, bool oldStyle)
{
    return DateWithWeekday({date.year(), date.month(), date.day()}, oldStyle) + QLatin1Char(' ') +
           StyleName(oldStyle);
}

// Control characters (a tab) drawn as blanks, each in its place.
QString Printable(QString text)
{
    // Each character is replaced by exactly one other, so the places in NoteHit::marks, counted in
    // the raw excerpt, still fit the printable text.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

// "Найдены 2 заметки из 5": what was found and out of how many notes, the
// verb and the noun agreeing with the number.
QString FoundText(qint64 found, qint64 all)
{
    return QStringLiteral("%1 %2 из %3")
        .arg(platform::PluralWord(found, {u"Найдена", u"Найдены", u"Найдено"}),
             platform::CountOf(found, platform::kNoteForms), QString::number(all));
}

} // namespace

// The results: one row a note.
class NoteHitModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The model reset makes the view forget its current row and selection. Search() therefore
    // notes the chosen date before calling this and picks the row again afterwards.
    void SetHits(std::vector<NoteHit> hits)
    {
        beginResetModel();
        m_hits = std::move(hits);
        endResetModel();
    }
    // The hits stay as they are and only their date lines read differently, so dataChanged is
    // enough: unlike a reset, it leaves the chosen row chosen.
    void SetOldStyle(bool oldStyle)
    {
        if (oldStyle == m_oldStyle)
            return;
        m_oldStyle = oldStyle;
        // With no rows, the last index would be built for row -1, which names no item.
        if (!m_hits.empty())
            emit dataChanged(index(0), index(rowCount() - 1));
    }
    // The row is not checked: it must be from 0 to rowCount() - 1, as it is when taken from a
    // valid index of this model.
    const NoteHit &Hit(int row) const { return m_hits[std::size_t(row)]; }
    QString DateText(int row) const { return DateLine(Hit(row).date, m_oldStyle); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A list has rows only under the invisible root; a valid parent is itself a row and has no
        // children.
        return parent.isValid() ? 0 : int(m_hits.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        switch (role) {
        case Qt::DisplayRole: // also what a screen reader reads
            // The delegate clears this text before drawing and paints the two lines itself from
            // Hit(), so a change of wording here has to be matched in paint().
            return DateText(index.row()) + QLatin1Char('\n') + Hit(index.row()).excerpt;
        case Qt::ToolTipRole:
            return DateText(index.row());
        default:
            return {};
        }
    }

private:
    std::vector<NoteHit> m_hits;
    bool m_oldStyle = false;
};

namespace {

// Draws a result: the date line in bold, under it the excerpt with the text
// searched for on a coloured ground.
class NoteHitDelegate : public QStyledItemDelegate {
public:
    // The model is borrowed, not owned: the form is its parent, while the list is the parent of
    // this delegate.
    NoteHitDelegate(const NoteHitModel *model, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QFont bold = option.font;
        bold.setBold(true);
        // The 6 pixels are the margins of 3 above and below that paint() takes off the row. The
        // height depends on the font alone, not on the row, and setUniformItemSizes relies on
        // that.
        return {200, QFontMetrics(bold).height() + option.fontMetrics.height() + 6};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        item.text.clear(); // the ground, the selection and the focus only
        const QWidget *view = item.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

        const NoteHit &hit = m_model->Hit(index.row());
        const QColor ink = item.palette.color(
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect area = item.rect.adjusted(4, 3, -4, -3);
        QFont bold = item.font;
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        const QFontMetrics metrics(item.font);

        // The same painter goes on to draw other rows, so the pen and font changed below have to
        // be put back by restore().
        painter->save();
        painter->setPen(ink);
        painter->setFont(bold);
        // Text drawn at a point stands with its baseline there, so the ascent is added to bring
        // the top of the letters to the top of the area.
        painter->drawText(
            QPoint(area.left(), area.top() + boldMetrics.ascent()),
            boldMetrics.elidedText(m_model->DateText(index.row()), Qt::ElideRight, area.width()));
        painter->setFont(item.font);
        const QString excerpt = Printable(hit.excerpt);
        const int top = area.top() + boldMetrics.height();
        int x = area.left();
        // `from` is the first character of the excerpt not yet drawn, and `x` the pixel where the
        // next piece begins; both only move forward.
        qsizetype from = 0;
        // Plain and marked pieces in turn, until the row is full.
        const auto piece = [&](qsizetype start, qsizetype length, bool marked) {
            // Empty pieces are normal: a mark at the very start of the excerpt has no plain text
            // before it, and one at the very end has none after it.
            if (length <= 0 || x >= area.right())
                return;
            QString text = excerpt.mid(start, length);
            int width = metrics.horizontalAdvance(text);
            if (x + width > area.right()) {
                text = metrics.elidedText(text, Qt::ElideRight, area.right() - x);
                width = metrics.horizontalAdvance(text);
            }
            if (marked) {
                painter->fillRect(QRect(x, top, width, metrics.height()), kMarkBackground);
                // The ground of a mark is a fixed colour, so its text is too: the palette's ink
                // could be light, in a selected row for instance, and hard to read on it.
                painter->setPen(kMarkText);
            } else {
                painter->setPen(ink);
            }
            painter->drawText(QPoint(x, top + metrics.ascent()), text);
            x += width;
        };
        // The marks must come in rising order without overlap. For "купить хлеб" with the mark {7,
        // 4}, characters 0 to 6 are drawn plain and 7 to 10 marked; `from` is then 11, and the
        // closing piece is empty.
        for (const NoteHit::Mark &mark : hit.marks) {
            piece(from, mark.start - from, false);
            piece(mark.start, mark.length, true);
            from = mark.start + mark.length;
        }
        piece(from, excerpt.size() - from, false);
        painter->restore();
    }

private:
    const NoteHitModel *m_model;
};

} // namespace

// No search runs here: the list and the label stay empty until the first Open(), Refresh() or
// typed character.
TNoteSearchForm::TNoteSearchForm(const QString &eventsFile, QWidget *parent)
    : QDialog(parent), m_finder(eventsFile)
{
    setObjectName(QStringLiteral("NoteSearchForm"));
    setWindowTitle(QStringLiteral("Найти заметку"));
    setModal(false);
    resize(460, 360);

    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QStringLiteral("Текст заметки"));
    edSearch->setClearButtonEnabled(true);
    edSearch->setToolTip(
        QStringLiteral("Буквы любого регистра, «е» и «ё» — одно; Enter — перейти к дате"));

    m_model = new NoteHitModel(this);
    lvFound = new QListView(this);
    lvFound->setObjectName(QStringLiteral("lvFound"));
    lvFound->setModel(m_model);
    lvFound->setItemDelegate(new NoteHitDelegate(m_model, lvFound));
    lvFound->setUniformItemSizes(true); // thousands of results lay out at once
    lvFound->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    lFound = new QLabel(this);
    lFound->setObjectName(QStringLiteral("lFound"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edSearch);
    layout->addWidget(lvFound, 1);
    layout->addWidget(lFound);

    // textChanged also reports changes made by code or by the clear button, so the results follow
    // the box however its text was changed.
    connect(edSearch, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(lvFound, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit dateChosen(m_model->Hit(index.row()).date);
    });
    // A key goes to the widget that has the focus, so both are watched: Enter has to work in
    // either, and the box passes its up and down keys to the list.
    edSearch->installEventFilter(this);
    lvFound->installEventFilter(this);
}

void TNoteSearchForm::SetOldStyle(bool oldStyle)
{
    m_model->SetOldStyle(oldStyle);
}

void TNoteSearchForm::Refresh()
{
    Search();
}

void TNoteSearchForm::Open()
{
    // The search comes before the window is shown, so that changes made to the notes file while it
    // was hidden are already in the list.
    Refresh();
    // This is done once: later openings leave the window where the user has moved it. Without a
    // parent there is nothing to stand beside.
    if (!m_placed && parentWidget()) {
        // Beside the calendar, where there is room, so that the grids stay in view.
        m_placed = true;
        const QRect calendar = parentWidget()->window()->frameGeometry();
        const QRect screen = parentWidget()->screen()->availableGeometry();
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow. A window taller than the screen gets the top of the screen.
        const int top = std::clamp(calendar.top(), screen.top(),
                                   std::max(screen.top(), screen.bottom() - height()));
        // With the calendar's right edge at 799, a width of 460 and a screen ending at 1279, 800 +
        // 460 = 1260 fits and the window goes to x = 800. If neither side has room, no position is
        // set.
        if (calendar.right() + 1 + width() <= screen.right())
            move(calendar.right() + 1, top);
        else if (calendar.left() - width() >= screen.left())
            move(calendar.left() - width(), top);
    }
    show();
    raise();
    activateWindow();
    edSearch->setFocus(Qt::ShortcutFocusReason);
    edSearch->selectAll();
}

int TNoteSearchForm::ResultCount() const
{
    return m_model->rowCount();
}

// `row` must be below ResultCount(). ResultText() is more lenient: it goes through a model index,
// and a row out of range gives an empty string.
QDate TNoteSearchForm::ResultDate(int row) const
{
    return m_model->Hit(row).date;
}

QString TNoteSearchForm::ResultText(int row) const
{
    return m_model->data(m_model->index(row), Qt::DisplayRole).toString();
}

void TNoteSearchForm::Search()
{
    // This has to be read before SetHits(), whose reset clears the current index. The date is kept
    // rather than the row, as the same note may stand in another row of the new results.
    const QModelIndex current = lvFound->currentIndex();
    const QDate kept = current.isValid() ? m_model->Hit(current.row()).date : QDate();
    // Index() comes before State(), which only tells what the last Index() found. The reference is
    // used to the end of this method, with no second call to Index() between.
    const NoteIndex &index = m_finder.Index();
    const QString query = edSearch->text();
    m_model->SetHits(index.Find(query));

    // The result chosen before stays chosen while it is found.
    int row = 0;
    // Without an earlier choice `kept` is invalid, the loop does not run and row 0 is taken.
    // Should several hits have the date, the last of them wins.
    for (int r = 0; kept.isValid() && r < m_model->rowCount(); ++r)
        if (m_model->Hit(r).date == kept)
            row = r;
    // A row is thus current whenever something is found, and Enter pressed right after typing has
    // a date to go to.
    if (m_model->rowCount() > 0)
        lvFound->setCurrentIndex(m_model->index(row));

    // The order matters: an unreadable file also yields no notes, and would be reported as
    // "Заметок нет" if the size were tested first. A query of blanks alone finds nothing, so it
    // gets the total instead of "Не найдено".
    if (m_finder.State() == NotesFileState::Unreadable)
        lFound->setText(QStringLiteral("Не удаётся прочитать файл заметок %1")
                            .arg(QDir::toNativeSeparators(m_finder.FileName())));
    else if (index.size() == 0)
        lFound->setText(QStringLiteral("Заметок нет"));
    else if (query.trimmed().isEmpty())
        lFound->setText(QStringLiteral("Всего ") +
                        platform::CountOf(index.size(), platform::kNoteForms));
    else if (m_model->rowCount() == 0)
        lFound->setText(QStringLiteral("Не найдено"));
    else
        lFound->setText(FoundText(m_model->rowCount(), index.size()));
}

void TNoteSearchForm::ChooseCurrent()
{
    // With no results there is no current row, and Enter then does nothing.
    const QModelIndex current = lvFound->currentIndex();
    if (current.isValid())
        emit dateChosen(m_model->Hit(current.row()).date);
}

bool TNoteSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the event is cast to QKeyEvent below; everything but key presses
    // in the two widgets takes the dialog's usual way.
    if (event->type() != QEvent::KeyPress || (watched != edSearch && watched != lvFound))
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseCurrent();
        // The key counts as handled even when no result is chosen, so it never reaches QDialog,
        // which has its own use for Enter.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == edSearch) {
            // The box keeps the focus; the keys walk the results.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            // The copy passes through this filter again, now with the list as `watched`, so it
            // falls to the break below and reaches the list instead of being sent round in a
            // circle.
            QApplication::sendEvent(lvFound, &copy);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
