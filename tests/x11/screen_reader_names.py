#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of the main window, read as one reads it: over
AT-SPI, on a session bus and an accessibility bus of the test's own.

Usage: screen_reader_names.py PROGRAM BUS_LAUNCHER

Runs on the X display xvfb-run opened. Starts a private session bus
(dbus-daemon), the accessibility bus with its registry (at-spi2-core's
at-spi-bus-launcher), then the program with Qt's accessibility always on, in
a data folder of its own with notes on today and on another day of this
month; reads the program's accessible tree with pyatspi and checks the names
of the days and of the buttons and boxes that show a picture or an arrow.
Every wait is bounded and ends as soon as what it waits for is there.
"""
import datetime
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 60


def wait_for(what, probe):
    """probe() until it returns something true, at most WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise SystemExit(f"gave up waiting for {what}")
        time.sleep(0.05)


def start(command, env):
    # A process group of its own: the bus launcher starts the accessibility
    # bus and the registry, and all of them end with it.
    return subprocess.Popen(command, env=env, start_new_session=True,
                            stdout=subprocess.PIPE, text=True)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def write_ini(path, lines):
    with open(path, "wb") as file:
        file.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def tree(accessible, depth=0):
    """Every accessible under `accessible`, as (role name, name) pairs."""
    found = []
    try:
        found.append((accessible.getRoleName(), accessible.name or ""))
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None and depth < 40:
                found.extend(tree(child, depth + 1))
    except Exception:  # a widget that went away while being read
        pass
    return found


def main():
    program, launcher = sys.argv[1], sys.argv[2]
    processes = []
    folder = tempfile.mkdtemp(prefix="orvalen-at-spi-")
    try:
        today = datetime.date.today()
        other = today.replace(day=today.day + 1 if today.day < 28 else today.day - 1)
        write_ini(os.path.join(folder, "calendar.ini"),
                  ["[Settings]", "CalendarStyle=0", "ShowEventPanel=1"])
        write_ini(os.path.join(folder, "events.ini"),
                  [f"[{today.year}]",
                   f"{today:%d.%m.%Y}=Позвонить врачу",
                   f"{other:%d.%m.%Y}=Купить хлеб"])

        session = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                        os.environ)
        processes.append(session)
        address = session.stdout.readline().strip()
        if not address:
            raise SystemExit("the session bus did not start")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ.clear()
        os.environ.update(env)

        import dbus  # python3-dbus, after the session bus is ours
        bus = dbus.SessionBus()
        processes.append(start([launcher, "--launch-immediately"], env))
        wait_for("the accessibility bus", lambda: bus.name_has_owner("org.a11y.Bus"))

        import pyatspi  # python3-pyatspi, once the accessibility bus is there
        processes.append(start(
            [program, f"--data-dir={folder}"],
            dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")))

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == "Orvalen" and app.childCount > 0:
                    return app
            return None

        try:
            app = wait_for("the program on the accessibility bus", application)
        except SystemExit:
            desktop = pyatspi.Registry.getDesktop(0)
            print("on the bus:", [desktop.getChildAtIndex(k).name
                                  for k in range(desktop.childCount)])
            raise
        wanted_buttons = ["Запомнить заметку", "Год вперёд", "Год назад", "Число дня", "Даты",
                          "Период", "Открыть файл раскраски дат", "Открыть календарь",
                          "Показать или скрыть заметки"]

        # The tree is there once the month's days, a day framed (the window
        # frames today once it is up) and the window's buttons are; what the
        # rest are named is checked after.
        def complete():
            found = tree(app)
            days = [name for role, name in found if role == "table cell" and name]
            ready = (len(days) >= 28 and any("выбран" in day for day in days)
                     and any(role == "push button" for role, _ in found))
            return found if ready else None

        try:
            found = wait_for("the window's names", complete)
        except SystemExit:
            for role, name in tree(app):
                print(f"{role}: {name}")
            raise

        failures = []

        def expect(condition, message):
            if not condition:
                failures.append(message)

        roles = {}
        for role, name in found:
            roles.setdefault(name, set()).add(role)
        for button in wanted_buttons:
            expect("push button" in roles.get(button, set()),
                   f"no button named «{button}»: {sorted(roles.get(button, []))}")
        for box in ("Год", "Дата заметки", "Заметка"):
            expect("text" in roles.get(box, set()),
                   f"no text box named «{box}»: {sorted(roles.get(box, []))}")
        expect("list" in roles.get("Заметки месяца", set()), "no list «Заметки месяца»")
        expect(any(name.startswith("Запомнить дату 1") for name in roles),
               "no button «Запомнить дату 1»")

        days = [name for role, name in found if role == "table cell"]
        framed = [day for day in days if "сегодня" in day]
        expect(len(framed) == 1, f"not one day of today: {framed}")
        for day in framed:
            for word in ("заметка", "сегодня", "выбран"):
                expect(word in day, f"today's name lacks «{word}»: {day}")
        noted = [day for day in days if "заметка" in day and "сегодня" not in day]
        expect(len(noted) == 1 and "выбран" not in noted[0],
               f"the other day with a note: {noted}")
        expect(not any(day == "" for day in days if day), "a day without a name")

        for message in failures:
            print("FAIL:", message)
        if failures:
            for role, name in found:
                print(f"{role}: {name}")
            return 1
        print(f"read {len(found)} accessibles; today: {framed[0]}")
        return 0
    finally:
        for process in reversed(processes):
            stop(process)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
