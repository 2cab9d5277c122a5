// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word a Russian number asks for: "1 день", "2 дня", "5 дней". Every
// text that puts a number before a noun takes its word from here.
#include <QString>
#include <QStringView>

namespace platform {

// The forms of a word after a number: `one` after 1, 21, 101 ... (not 11),
// `few` after 2-4, 22-24 ... (not 12-14), `many` after the rest (0, 5-20,
// 25-30 ...). A negative number takes the form of its absolute value.
struct WordForms {
    QStringView one;
    QStringView few;
    QStringView many;
};

// The form of `forms` that `count` asks for.
QString PluralWord(qint64 count, const WordForms &forms);

// The number in decimal, a space and its word: "21 день", "3 заметки".
QString CountOf(qint64 count, const WordForms &forms);

// The words the program counts most.
inline constexpr WordForms kDayForms{u"день", u"дня", u"дней"};
inline constexpr WordForms kHourForms{u"час", u"часа", u"часов"};
inline constexpr WordForms kYearForms{u"год", u"года", u"лет"};
inline constexpr WordForms kNoteForms{u"заметка", u"заметки", u"заметок"};

} // namespace platform
