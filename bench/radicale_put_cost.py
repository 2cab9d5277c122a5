#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a local Radicale takes for one PUT of a new event as its calendar grows.

For each size the calendar is filled beforehand (the events written straight
into a throwaway storage folder, then read once by the server so that its
item cache is warm), then PUTs of new events are timed one at a time over
HTTP on 127.0.0.1. Prints one line per size and setting. With --profile, the
PUTs at the largest size also run inside this process under cProfile, and the
functions that took the most time are printed.

    /usr/bin/python3 bench/radicale_put_cost.py [--sizes 0,5000,10000] [--puts 50]
        [--fsync on|off|both] [--folder DIR] [--profile]
"""
import argparse
import base64
import cProfile
import http.client
import io
import os
import pstats
import shutil
import socket
import subprocess
import sys
import tempfile
import time

USER = "bench"
PASSWORD = "bench-password"
AUTH = "Basic " + base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()


def event(uid, day):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n"
            "BEGIN:VEVENT\r\n"
            f"UID:{uid}\r\nDTSTAMP:20270104T120000Z\r\n"
            f"DTSTART;VALUE=DATE:{day}\r\nSUMMARY:Заметка {uid}\r\n"
            f"DESCRIPTION:Заметка {uid}\\nвторая строка\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n")


def day_of(i):
    t = time.gmtime(946684800 + 86400 * i)  # from 01.01.2000
    return time.strftime("%Y%m%d", t)


# Radicale started as `python3 -m radicale` does, with its fsync set as its own
# tests set it: the option is internal, not read from a configuration file.
LAUNCHER = """
import sys
from radicale import config, log, server
log.setup()
configuration = config.load([(sys.argv[1], False)])
configuration.update({"storage": {"_filesystem_fsync": sys.argv[2]}}, "bench",
                     privileged=True)
server.serve(configuration)
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write_config(root, port):
    with open(os.path.join(root, "users"), "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    with open(os.path.join(root, "config"), "w") as f:
        f.write(f"[server]\nhosts = 127.0.0.1:{port}\n"
                f"[auth]\ntype = htpasswd\nhtpasswd_filename = {root}/users\n"
                "htpasswd_encryption = plain\ndelay = 0\n"
                f"[storage]\nfilesystem_folder = {root}/collections\n"
                "[logging]\nlevel = warning\n")
    return os.path.join(root, "config")


def prefill(root, size):
    """The calendar with `size` events, as Radicale itself keeps them."""
    folder = os.path.join(root, "collections", "collection-root", USER, "orvalen")
    os.makedirs(folder)
    with open(os.path.join(folder, ".Radicale.props"), "w") as f:
        f.write('{"tag": "VCALENDAR", "C:supported-calendar-component-set": "VEVENT"}')
    for i in range(size):
        with open(os.path.join(folder, f"pre-{i}.ics"), "w", newline="") as f:
            f.write(event(f"pre-{i}", day_of(i)))


def request(port, method, path, body=b"", headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
    connection.request(method, path, body, {"Authorization": AUTH, **(headers or {})})
    response = connection.getresponse()
    data = response.read()
    connection.close()
    return response.status, data


def wait_for(port, process):
    for _ in range(400):
        if process.poll() is not None:
            raise RuntimeError("radicale ended")
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.1).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("radicale did not start")


def put_new(port, index):
    uid = f"new-{index}"
    status, _ = request(port, "PUT", f"/{USER}/orvalen/{uid}.ics",
                        event(uid, day_of(20000 + index)).encode(),
                        {"Content-Type": "text/calendar; charset=utf-8",
                         "If-None-Match": "*"})
    if status != 201:
        raise RuntimeError(f"PUT answered {status}")


def measure(base, size, puts, fsync):
    root = tempfile.mkdtemp(prefix="radicale-put-", dir=base)
    try:
        port = free_port()
        config = write_config(root, port)
        prefill(root, size)
        process = subprocess.Popen([sys.executable, "-c", LAUNCHER, config, str(fsync)])
        try:
            wait_for(port, process)
            # Read once: the server builds its item cache of the prefilled events.
            warm = time.perf_counter()
            status, _ = request(port, "PROPFIND", f"/{USER}/orvalen/",
                                b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop>'
                                b'<getetag/></prop></propfind>', {"Depth": "1"})
            warm = time.perf_counter() - warm
            if status != 207:
                raise RuntimeError(f"PROPFIND answered {status}")
            start = time.perf_counter()
            for i in range(puts):
                put_new(port, i)
            took = time.perf_counter() - start
        finally:
            process.kill()
            process.wait()
        print(f"items={size:6d} fsync={'on ' if fsync else 'off'} "
              f"put_ms={1000 * took / puts:8.2f} put_per_s={puts / took:7.1f} "
              f"(cache warm-up {warm:.1f} s)", flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def profile(base, size, puts, fsync):
    """The same PUTs inside this process, under cProfile."""
    import radicale
    from radicale import config as radicale_config
    root = tempfile.mkdtemp(prefix="radicale-profile-", dir=base)
    try:
        configuration = radicale_config.load([(write_config(root, free_port()), False)])
        configuration.update({"storage": {"_filesystem_fsync": str(fsync)}}, "bench",
                             privileged=True)
        prefill(root, size)
        application = radicale.Application(configuration)

        def call(method, path, body=b"", headers=None):
            environ = {"REQUEST_METHOD": method, "PATH_INFO": path, "SCRIPT_NAME": "",
                       "wsgi.input": io.BytesIO(body), "CONTENT_LENGTH": str(len(body)),
                       "HTTP_AUTHORIZATION": AUTH, "wsgi.url_scheme": "http",
                       "SERVER_NAME": "127.0.0.1", "SERVER_PORT": "0",
                       "REMOTE_ADDR": "127.0.0.1", "wsgi.errors": sys.stderr}
            environ.update(headers or {})
            answer = []
            body = b"".join(application(environ, lambda s, h: answer.append(s)))
            return answer[0], body

        call("PROPFIND", f"/{USER}/orvalen/", b"", {"HTTP_DEPTH": "1"})
        profiler = cProfile.Profile()
        profiler.enable()
        for i in range(puts):
            uid = f"new-{i}"
            status, _ = call("PUT", f"/{USER}/orvalen/{uid}.ics",
                             event(uid, day_of(20000 + i)).encode(),
                             {"CONTENT_TYPE": "text/calendar", "HTTP_IF_NONE_MATCH": "*"})
            if not status.startswith("201"):
                raise RuntimeError(f"PUT answered {status}")
        profiler.disable()
        print(f"--- profile of {puts} PUTs at {size} items, fsync "
              f"{'on' if fsync else 'off'} (cumulative) ---")
        pstats.Stats(profiler).sort_stats("cumulative").print_stats(25)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sizes", default="0,5000,10000")
    parser.add_argument("--puts", type=int, default=50)
    parser.add_argument("--fsync", choices=["on", "off", "both"], default="both")
    parser.add_argument("--folder", default=None, help="where the storage goes (default: TMPDIR)")
    parser.add_argument("--profile", action="store_true")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    settings = {"on": [True], "off": [False], "both": [True, False]}[args.fsync]
    for fsync in settings:
        for size in sizes:
            measure(args.folder, size, args.puts, fsync)
    if args.profile:
        profile(args.folder, sizes[-1], args.puts, settings[-1])


if __name__ == "__main__":
    main()
