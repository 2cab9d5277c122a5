#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows test under Wine with the host's programs at its call (the
# CalDAV servers and helpers of the sync tests): Wine starts a Linux program
# but neither waits for it, nor ends it, nor gives its exit code. This listens
# on 127.0.0.1, hands its port to the test in ORVALEN_TEST_HOST_PROCESSES,
# runs the test, and for each connection starts the program it names and
# relays its standard streams (the messages are in tests/app/HostProcess.h).
# A program whose connection closes is ended, and so is every program still
# running when the test ends. Exits with the test's exit code.
# Usage: host_processes.py TEST-COMMAND...
import base64
import json
import os
import signal
import socket
import subprocess
import sys
import threading

children = set()
children_lock = threading.Lock()


def end(process):
    if process.returncode is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def serve(connection):
    reader = connection.makefile("rb")
    send_lock = threading.Lock()

    def send(line):
        with send_lock:
            try:
                connection.sendall(line + b"\n")
            except OSError:
                pass

    try:
        argv = json.loads(reader.readline())
        process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
    except (OSError, ValueError) as error:
        send(b"failed " + str(error).encode())
        connection.close()
        return
    with children_lock:
        children.add(process)
    send(b"started")

    def relay(stream, tag):
        while True:
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                return
            send(tag + b" " + base64.b64encode(chunk))

    relays = [threading.Thread(target=relay, args=(process.stdout, b"out"), daemon=True),
              threading.Thread(target=relay, args=(process.stderr, b"err"), daemon=True)]
    for relay_thread in relays:
        relay_thread.start()

    def listen():
        # What the test says; its connection closing ends the program.
        for line in reader:
            word, _, data = line.strip().partition(b" ")
            try:
                if word == b"in":
                    process.stdin.write(base64.b64decode(data))
                    process.stdin.flush()
                elif word == b"close":
                    process.stdin.close()
                elif word == b"kill":
                    end(process)
            except (OSError, ValueError):
                pass
        end(process)

    threading.Thread(target=listen, daemon=True).start()
    code = process.wait()
    for relay_thread in relays:
        relay_thread.join()
    with children_lock:
        children.discard(process)
    send(b"exit %d" % code)
    try:
        connection.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def main():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def accept():
        while True:
            connection, _ = listener.accept()
            threading.Thread(target=serve, args=(connection,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    environment = dict(os.environ, ORVALEN_TEST_HOST_PROCESSES=str(listener.getsockname()[1]))
    try:
        code = subprocess.call(sys.argv[1:], env=environment)
    finally:
        with children_lock:
            for process in list(children):
                end(process)
    sys.exit(code)


if __name__ == "__main__":
    main()
