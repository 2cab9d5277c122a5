#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes recurring events made from a fixed seed, each with the days an
RFC 5545 expansion gives it (python-dateutil's rrule, independent of the
program's engine and of libical), for the test recurrence_against_reference.
Usage: recurrence_reference.py OUT.json [CASES]

Each case is one VEVENT: a floating, UTC or all-day DTSTART, an RRULE of any
frequency with INTERVAL, COUNT or UNTIL and the BY parts the import follows,
and EXDATEs, some of them instants of the rule and some not. The days are
what the import must give: the date of every instant of the rule (DTSTART
the first) that no EXDATE names, up to 31 December of the 49th year after
the start year. DTSTART is moved to the rule's first instant, as the
standard asks of a recurring event (an unsynchronised start is undefined).
The JSON is a list of {"ics": text, "rule": text, "days": ["YYYY-MM-DD"]}."""
import datetime
import json
import random
import sys

from dateutil import rrule

SEED = 20270104
YEARS_FOLLOWED = 50
FREQUENCIES = ["SECONDLY", "MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"]
UNIT_SECONDS = {"SECONDLY": 1, "MINUTELY": 60, "HOURLY": 3600, "DAILY": 86400,
                "WEEKLY": 7 * 86400, "MONTHLY": 31 * 86400, "YEARLY": 366 * 86400}
WEEKDAYS = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]
# The periods a rule may step through, so that the reference stays quick.
MOST_PERIODS = 3000


def some(rng, values, most):
    return sorted(rng.sample(values, rng.randint(1, most)))


def signed(rng, low, high):
    value = rng.randint(low, high)
    return value if rng.random() < 0.75 else -value


def by_parts(rng, freq, all_day):
    """BY parts the import follows for `freq`, as (name, text) pairs. Date
    filters are chosen so that some day always matches (no BYYEARDAY with a
    month, month days that every month has). A yearly rule names its months
    when it names month days: without them the standard can be read two
    ways (the months of DTSTART, or every month)."""
    parts = []
    sub_daily = freq in ("SECONDLY", "MINUTELY", "HOURLY")
    if freq in ("SECONDLY", "MINUTELY", "HOURLY", "DAILY") and not all_day:
        if rng.random() < 0.3:
            parts.append(("BYHOUR", some(rng, range(24), 4)))
        if freq in ("SECONDLY", "MINUTELY", "DAILY") or rng.random() < 0.5:
            if rng.random() < 0.25:
                parts.append(("BYMINUTE", some(rng, range(60), 4)))
        if rng.random() < 0.2:
            parts.append(("BYSECOND", some(rng, range(60), 3)))
    year_day = rng.random() < 0.1 and freq != "MONTHLY" and freq != "WEEKLY"
    if year_day:
        parts.append(("BYYEARDAY", sorted({signed(rng, 1, 365) for _ in range(rng.randint(1, 3))})))
    else:
        if rng.random() < 0.3:
            parts.append(("BYMONTH", some(rng, range(1, 13), 4)))
        if freq != "WEEKLY" and rng.random() < 0.3:
            if freq == "YEARLY" and not parts:
                parts.append(("BYMONTH", some(rng, range(1, 13), 4)))
            parts.append(("BYMONTHDAY",
                          sorted({signed(rng, 1, 28) for _ in range(rng.randint(1, 3))})))
    if rng.random() < 0.35:
        days = some(rng, WEEKDAYS, 3)
        # An ordinal weekday (the 2nd Monday) in months or years; never
        # with a month day or year day it could miss for ever.
        names = {name for name, _ in parts}
        if freq in ("MONTHLY", "YEARLY") and rng.random() < 0.5 and \
                not names & {"BYMONTHDAY", "BYYEARDAY"}:
            limit = 50 if freq == "YEARLY" and "BYMONTH" not in names else 4
            days = [f"{signed(rng, 1, limit)}{day}" for day in days]
        parts.append(("BYDAY", days))
    # The import follows BYSETPOS in rules of days, months and years only. A
    # position past the first and last only where every period holds that
    # many instants (three weekdays a week).
    if freq in ("DAILY", "MONTHLY", "YEARLY") and rng.random() < 0.15:
        names = {name for name, _ in parts}
        plain_days = [v for name, v in parts if name == "BYDAY" and v[0] in WEEKDAYS]
        many = plain_days and len(plain_days[0]) >= 3 and not names & {"BYMONTHDAY", "BYYEARDAY"}
        most = 3 if many else 1
        parts.append(("BYSETPOS",
                      sorted({signed(rng, 1, most) for _ in range(rng.randint(1, 2))})))
    return parts


def matching_time(start, freq, parts):
    """`start` with its time of day in the time lists that limit a rule of
    `freq`: a rule of hours, minutes or seconds whose steps are whole days
    would otherwise never reach a listed time."""
    lists = dict(parts)
    limiting = {"HOURLY": ["BYHOUR"], "MINUTELY": ["BYHOUR", "BYMINUTE"],
                "SECONDLY": ["BYHOUR", "BYMINUTE", "BYSECOND"]}.get(freq, [])
    fields = {"BYHOUR": "hour", "BYMINUTE": "minute", "BYSECOND": "second"}
    for name in limiting:
        if name in lists:
            start = start.replace(**{fields[name]: lists[name][0]})
    return start


def interval_for(rng, freq):
    # Some wider than the 16 bits libical keeps INTERVAL in.
    if freq == "SECONDLY":
        return rng.choice([1, 7, 45, 60, 61, 3600, 3599, 7200, 10801, 32767, 32768, 86399, 86400,
                           86401, 100000])
    if freq == "MINUTELY":
        return rng.choice([1, 5, 59, 60, 61, 90, 720, 1439, 1440, 1441, 5000, 50000])
    if freq == "HOURLY":
        return rng.choice([1, 2, 3, 4, 5, 7, 11, 23, 24, 25, 30, 48, 100, 40000])
    return rng.choice([1, 1, 1, 2, 3, 5, 1, 1, 1, 2, 3, 5, 40000])


def start_for(rng, freq, all_day):
    year = rng.choice([rng.randint(1990, 2040), rng.randint(1990, 2040), rng.randint(1, 9999)])
    start = datetime.datetime(year, 1, 1) + datetime.timedelta(days=rng.randint(0, 364))
    if all_day:
        return start
    return start.replace(hour=rng.randint(0, 23), minute=rng.choice([0, 0, rng.randint(0, 59)]),
                         second=rng.choice([0, 0, rng.randint(0, 59)]))


def stamp(moment, all_day, utc):
    if all_day:
        return moment.strftime("%Y%m%d").rjust(8, "0")
    text = f"{moment.year:04d}{moment.strftime('%m%dT%H%M%S')}"
    return text + ("Z" if utc else "")


def rule_text(freq, interval, parts, count, until):
    fields = [f"FREQ={freq}"]
    if interval != 1:
        fields.append(f"INTERVAL={interval}")
    if count is not None:
        fields.append(f"COUNT={count}")
    if until is not None:
        fields.append(f"UNTIL={until}")
    for name, values in parts:
        fields.append(f"{name}={','.join(str(v) for v in values)}")
    return ";".join(fields)


def instants(rule, start, last_day):
    """The instants of the rule from `start` up to the end of `last_day`."""
    found = []
    end = datetime.datetime.combine(last_day, datetime.time(23, 59, 59))
    try:
        for instant in rrule.rrulestr(rule, dtstart=start):
            if instant > end:
                break
            found.append(instant)
    except (ValueError, OverflowError):
        pass  # the expansion ran past the year 9999
    return found


def make_case(rng):
    freq = rng.choice(FREQUENCIES[:4] * 2 + FREQUENCIES[4:])
    all_day = freq in ("DAILY", "WEEKLY", "MONTHLY", "YEARLY") and rng.random() < 0.3
    utc = not all_day and rng.random() < 0.3
    interval = interval_for(rng, freq)
    parts = by_parts(rng, freq, all_day)
    if freq == "MONTHLY" and any(name == "BYMONTH" for name, _ in parts):
        interval = 1  # a step of months could pass the months listed for ever
    first_guess = matching_time(start_for(rng, freq, all_day), freq, parts)
    period = UNIT_SECONDS[freq] * interval
    count = until = None
    if rng.random() < 0.5:
        count = rng.randint(1, 40)
    else:
        try:
            until = first_guess + datetime.timedelta(
                seconds=rng.randint(0, period * MOST_PERIODS // 4))
            if not all_day and rng.random() < 0.5:
                until += datetime.timedelta(seconds=rng.randint(-600, 600))
        except OverflowError:
            return None  # past the year 9999
    plain_rule = rule_text(freq, interval, parts, count,
                           None if until is None else stamp(until, all_day, False))
    # The rule's first instant becomes DTSTART; the case is dropped when the
    # rule gives none or that start is not its own first instant.
    try:
        start = next(iter(rrule.rrulestr(plain_rule, dtstart=first_guess)))
    except (StopIteration, ValueError, OverflowError):
        return None
    last_day = datetime.date(min(start.year + YEARS_FOLLOWED - 1, 9999), 12, 31)
    found = instants(plain_rule, start, last_day)
    if not found or found[0] != start:
        return None
    if freq in ("SECONDLY", "MINUTELY", "HOURLY") and count is None and len(found) > 20000:
        return None
    excluded = set()
    for _ in range(rng.choice([0, 0, 1, 2, 3])):
        instant = rng.choice(found)
        if rng.random() < 0.25 and not all_day:
            instant += datetime.timedelta(minutes=rng.choice([-30, 1, 30]))
        excluded.add(instant)
    days = sorted({i.date() for i in found if i not in excluded})
    ics_rule = rule_text(freq, interval, parts, count,
                         None if until is None else stamp(until, all_day, utc))
    start_line = ("DTSTART;VALUE=DATE:" if all_day else "DTSTART:") + stamp(start, all_day, utc)
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Orvalen tests//reference//RU",
             "BEGIN:VEVENT", "UID:reference", "DTSTAMP:20270101T000000Z", start_line,
             "RRULE:" + ics_rule]
    for instant in sorted(excluded):
        lines.append(("EXDATE;VALUE=DATE:" if all_day else "EXDATE:") +
                     stamp(instant, all_day, utc))
    lines += ["SUMMARY:reference", "END:VEVENT", "END:VCALENDAR"]
    return {"ics": "\r\n".join(lines) + "\r\n", "rule": start_line + " " + ics_rule,
            "days": [f"{d.year:04d}-{d.month:02d}-{d.day:02d}" for d in days]}


def main():
    out = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 1500
    rng = random.Random(SEED)
    cases = []
    while len(cases) < wanted:
        case = make_case(rng)
        if case is not None:
            cases.append(case)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(cases, f, indent=0)


if __name__ == "__main__":
    main()
