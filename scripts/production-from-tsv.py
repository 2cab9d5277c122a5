#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the production calendar that the program ships (data/production.ini,
# Windows-1251, CR LF) from a table of the days that differ from a
# Monday-Friday week: one line per day, tab-separated, "date kind moved_from
# holiday" (kind off, short or work; dates as yyyy-mm-dd; lines starting with
# '#' and the header line are skipped). The layout is described in README.md.
# Russia's file is production.ini; another country's (by, kz, uz) is
# production-<country>.ini and has no Labour Code estimate.
#
#   python3 scripts/production-from-tsv.py ru-production-calendar.tsv data/production.ini
#   python3 scripts/production-from-tsv.py by-production-calendar.tsv data/production-by.ini by
import collections
import datetime
import sys

MONTHS = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
          "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"]
KEY_SUFFIX = {"off": "", "short": " сокращённые", "work": " рабочие"}

HEADER = """\
; Производственный календарь: дни, которыми год отличается от рабочей недели с понедельника по пятницу.
; Раздел - год. Ключи раздела:
;   Май=1,9,11                  выходные и праздничные дни (список дней, как в jobdates.ini)
;   Май сокращённые=8           рабочие дни, сокращённые на один час
;   Апрель рабочие=27           рабочие субботы и воскресенья
;   Праздник 09.05=День Победы  название праздника этого дня
;   Перенос 11.05=09.05.2026    выходной этого дня перенесён с указанного дня
"""
WITHOUT_SECTION = {
    "ru": "; Год без раздела считается по Трудовому кодексу (статьи 112 и 95): по закону, без постановления.",
}
COUNTRY = {"ru": "Россия", "by": "Беларусь", "kz": "Казахстан", "uz": "Узбекистан"}


def main(source, target, country):
    years = collections.defaultdict(list)
    with open(source, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("date\t"):
                continue
            date, kind, moved_from, holiday = (line.split("\t") + [""] * 4)[:4]
            day = datetime.date.fromisoformat(date)
            years[day.year].append((day, kind, moved_from, holiday))
    lines = HEADER.splitlines()
    if country != "ru":
        lines[0] += f" Страна: {COUNTRY[country]}."
    lines.append(WITHOUT_SECTION.get(country, "; Год без раздела: нет данных."))
    for year in sorted(years):
        lines.append("")
        lines.append(f"[{year}]")
        days = sorted(years[year])
        for month in range(1, 13):
            in_month = [d for d in days if d[0].month == month]
            for kind, suffix in KEY_SUFFIX.items():
                listed = [str(d[0].day) for d in in_month if d[1] == kind]
                if listed:
                    lines.append(f"{MONTHS[month - 1]}{suffix}={','.join(listed)}")
            for day, _kind, moved_from, holiday in in_month:
                if holiday:
                    lines.append(f"Праздник {day:%d.%m}={holiday}")
                if moved_from:
                    source_day = datetime.date.fromisoformat(moved_from)
                    lines.append(f"Перенос {day:%d.%m}={source_day:%d.%m.%Y}")
    with open(target, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] not in COUNTRY):
        sys.exit("usage: production-from-tsv.py TABLE.tsv production.ini [ru|by|kz|uz]")
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) == 4 else "ru")
