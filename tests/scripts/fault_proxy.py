#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A proxy on 127.0.0.1 between the program and a test's CalDAV server that
# answers with faults when told. It prints its port, then reads commands,
# one a line, on its standard input, and answers "ok" to each:
#   pass                     forward everything
#   status CODE N [RETRY]    the next N requests answer CODE (with Retry-After)
#   broken N                 the next N answers have their XML cut in half
#   silent N                 the next N requests are never answered
#   hangup-after N           forward N more requests, then close every
#                            connection unanswered, as a server that died
#   count                    prints the number of requests seen
# Usage: fault_proxy.py UPSTREAM-PORT
import http.client
import http.server
import socketserver
import sys
import threading

UPSTREAM = int(sys.argv[1])
lock = threading.Lock()
state = {"status": None, "n": 0, "retry": None, "broken": 0, "silent": 0,
         "hangup": None, "count": 0}
release = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with lock:
            state["count"] += 1
            fault = None
            if state["hangup"] is not None:
                if state["hangup"] <= 0:
                    fault = "hangup"
                else:
                    state["hangup"] -= 1
            if fault is None and state["n"] > 0:
                state["n"] -= 1
                fault = "status"
                code, retry = state["status"], state["retry"]
            elif fault is None and state["silent"] > 0:
                state["silent"] -= 1
                fault = "silent"
            elif fault is None and state["broken"] > 0 and self.command in ("REPORT", "PROPFIND"):
                state["broken"] -= 1
                fault = "broken"
        if fault == "hangup":
            self.close_connection = True
            self.connection.close()
            return
        if fault == "silent":
            release.wait(60)
            self.close_connection = True
            return
        if fault == "status":
            self.send_response(code)
            if retry is not None:
                self.send_header("Retry-After", str(retry))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        upstream = http.client.HTTPConnection("127.0.0.1", UPSTREAM, timeout=60)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        upstream.request(self.command, self.path, body=body, headers=headers)
        answer = upstream.getresponse()
        data = answer.read()
        if fault == "broken":
            data = data[: len(data) // 2]
        self.send_response(answer.status, answer.reason)
        for key, value in answer.getheaders():
            if key.lower() not in ("content-length", "connection", "transfer-encoding", "date", "server"):
                self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        upstream.close()

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = do_OPTIONS = handle_any
    do_POST = do_HEAD = do_PROPPATCH = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        with lock:
            if words[0] == "pass":
                state.update(n=0, broken=0, silent=0, hangup=None)
                release.set()
                release.clear()
            elif words[0] == "status":
                state.update(status=int(words[1]), n=int(words[2]),
                             retry=int(words[3]) if len(words) > 3 else None)
            elif words[0] == "broken":
                state["broken"] = int(words[1])
            elif words[0] == "silent":
                state["silent"] = int(words[1])
            elif words[0] == "hangup-after":
                state["hangup"] = int(words[1])
            elif words[0] == "count":
                print(state["count"], flush=True)
                continue
        print("ok", flush=True)
    release.set()
    server.shutdown()


if __name__ == "__main__":
    main()
