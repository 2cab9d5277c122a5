#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an exported iCalendar file with Python's icalendar package (a parser
independent of the program's) and compares its events with the items the
exporter was given, listed beside it in a JSON file:
    [{"date": "YYYY-MM-DD", "yearly": bool, "summary": ...,
      "description": ... or null, "alarm": seconds or null}, ...]
where "alarm" is a reminder: one VALARM, ACTION:DISPLAY, its TRIGGER that
many seconds from the start of the day.
Also checks the file's form: UTF-8, every line ended by CR LF, no line longer
than 75 octets, no fold inside a UTF-8 sequence, one UID per event. Exits
non-zero with a message on the first difference."""
import datetime
import json
import sys

import icalendar


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check_form(raw):
    raw.decode("utf-8")  # raises when not UTF-8
    if not raw.endswith(b"\r\n"):
        fail("the file does not end with CR LF")
    lines = raw.split(b"\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            fail(f"line {number} holds a bare CR or LF")
        if len(line) > 75:
            fail(f"line {number} is {len(line)} octets long")
        # A fold must not cut a UTF-8 sequence: each physical line decodes.
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail(f"line {number} cuts a UTF-8 sequence")


def main():
    ics_path, expected_path = sys.argv[1], sys.argv[2]
    with open(ics_path, "rb") as f:
        raw = f.read()
    with open(expected_path, encoding="utf-8") as f:
        expected = [
            (item["date"], item["yearly"], item["summary"], item["description"],
             item.get("alarm"))
            for item in json.load(f)
        ]
    check_form(raw)

    calendar = icalendar.Calendar.from_ical(raw)
    for key in ("PRODID", "VERSION"):
        if key not in calendar:
            fail(f"the calendar has no {key}")
    events = list(calendar.walk("VEVENT"))
    uids = set()
    got = []
    for event in events:
        uid = str(event["UID"])
        if not uid or uid in uids:
            fail(f"UID {uid!r} empty or twice")
        uids.add(uid)
        if "DTSTAMP" not in event:
            fail(f"{uid}: no DTSTAMP")
        start = event.decoded("DTSTART")
        if isinstance(start, datetime.datetime):
            fail(f"{uid}: not an all-day event")
        # The last day the writer can hold (31 December 3000 for libical 3.0,
        # 9999 for the format) has no next day for DTEND; without it an
        # all-day event lasts its one day.
        if "DTEND" in event:
            end = event.decoded("DTEND")
            if isinstance(end, datetime.datetime) or end != start + datetime.timedelta(days=1):
                fail(f"{uid}: DTEND {end} is not the day after {start}")
        elif start not in (datetime.date(3000, 12, 31), datetime.date(9999, 12, 31)):
            fail(f"{uid}: no DTEND")
        rrule = event.get("RRULE")
        if rrule is not None and (rrule.get("FREQ") != ["YEARLY"] or len(rrule) != 1):
            fail(f"{uid}: RRULE {rrule!r} is not FREQ=YEARLY")
        description = event.get("DESCRIPTION")
        alarms = list(event.walk("VALARM"))
        alarm = None
        if len(alarms) > 1:
            fail(f"{uid}: {len(alarms)} alarms")
        if alarms:
            if str(alarms[0].get("ACTION")) != "DISPLAY":
                fail(f"{uid}: the alarm's ACTION is {alarms[0].get('ACTION')!r}")
            if "DESCRIPTION" not in alarms[0]:
                fail(f"{uid}: a DISPLAY alarm without DESCRIPTION")
            trigger = alarms[0].decoded("TRIGGER")
            related = alarms[0]["TRIGGER"].params.get("RELATED", "START")
            if not isinstance(trigger, datetime.timedelta) or related != "START":
                fail(f"{uid}: TRIGGER {trigger!r} is not relative to the start")
            alarm = int(trigger.total_seconds())
        got.append((
            start.isoformat(),
            rrule is not None,
            str(event.get("SUMMARY")),
            None if description is None else str(description),
            alarm,
        ))
    missing = sorted(set(expected) - set(got))
    extra = sorted(set(got) - set(expected))
    if missing or extra or sorted(got) != sorted(expected):
        fail(f"events differ\n  missing: {missing!r}\n  unexpected: {extra!r}")
    print(f"OK: {len(events)} events")


if __name__ == "__main__":
    main()
