#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# An independent CalDAV client (python3-caldav) for the sync tests: it writes
# and reads the same calendar as the program. Usage:
#   caldav_peer.py CALENDAR-URL USER PASSWORD list
#       prints one JSON object per event: uid, date, summary, description
#   caldav_peer.py CALENDAR-URL USER PASSWORD put UID YYYY-MM-DD SUMMARY [DESCRIPTION]
#   caldav_peer.py CALENDAR-URL USER PASSWORD set-description UID DESCRIPTION
#   caldav_peer.py CALENDAR-URL USER PASSWORD delete UID
import json
import sys
from datetime import date

import caldav
from caldav.lib.error import NotFoundError


def escape(text):
    return (text.replace("\\", "\\\\").replace(";", "\\;").replace(",", "\\,")
            .replace("\n", "\\n"))


def event_of(calendar, uid):
    for event in calendar.events():
        if str(event.vobject_instance.vevent.uid.value) == uid:
            return event
    raise NotFoundError(uid)


def main():
    url, user, password, command, *args = sys.argv[1:]
    client = caldav.DAVClient(url=url, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=url)
    if command == "list":
        for event in calendar.events():
            vevent = event.vobject_instance.vevent
            start = vevent.dtstart.value
            print(json.dumps({
                "uid": str(vevent.uid.value),
                "date": start.strftime("%Y-%m-%d"),
                "summary": str(vevent.summary.value) if hasattr(vevent, "summary") else "",
                "description": str(vevent.description.value) if hasattr(vevent, "description") else "",
            }, ensure_ascii=False))
    elif command == "put":
        uid, day, summary = args[0], date.fromisoformat(args[1]), args[2]
        description = args[3] if len(args) > 3 else None
        lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//tests//peer//EN", "BEGIN:VEVENT",
                 "UID:" + uid, "DTSTAMP:20260101T000000Z",
                 "DTSTART;VALUE=DATE:" + day.strftime("%Y%m%d"), "SUMMARY:" + escape(summary)]
        if description is not None:
            lines.append("DESCRIPTION:" + escape(description))
        lines += ["END:VEVENT", "END:VCALENDAR", ""]
        calendar.save_event("\r\n".join(lines))
    elif command == "set-description":
        event = event_of(calendar, args[0])
        vevent = event.vobject_instance.vevent
        if hasattr(vevent, "description"):
            vevent.description.value = args[1]
        else:
            vevent.add("description").value = args[1]
        vevent.summary.value = args[1].split("\n")[0]
        event.save()
    elif command == "delete":
        event_of(calendar, args[0]).delete()
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
