#!/usr/bin/env python3
"""A calendar server on 127.0.0.1 for the subscription tests.

Usage: calendar-server.py FOLDER. Prints its port, then one line per request: "GET /path STATUS".
/NAME.ics serves FOLDER/NAME.ics with an ETag and a Last-Modified, and answers 304 to a request that
names them. FOLDER/NAME.mode, when it exists, makes the path answer otherwise: "500" (an error), "loop"
(a redirect to itself), "big" (a 100 MiB body), "html" (a web page), "moved" (a redirect to NAME.ics's
content at /moved/NAME.ics), "endless" and "endless-500" (a chunked body without end, as a success and
as an error), "huge-404" (an error claiming a 1 GiB body), "gzip-bomb" and "deflate-bomb" (200 MiB of zeros,
compressed), "gzip" and "deflate" (the file, compressed so), "headers" (10,000 header lines), "file-redirect" (a redirect to file://), "slow" (a body of
100,000 bytes sent a byte every 50 ms). A body without end is sent until the client hangs up, at most 1 GiB,
and its line adds the bytes sent: "GET /path STATUS sent N".
"""
import email.utils
import hashlib
import http.server
import os
import sys
import time
import zlib

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        print(f"GET {self.path} {status}", flush=True)

    def send_until_hung_up(self, status, headers, chunk_of):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        sent = 0
        try:
            while sent < 1 << 30:
                chunk = chunk_of(65536)
                self.wfile.write(chunk)
                sent += 65536
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True
        print(f"GET {self.path} {status} sent {sent}", flush=True)

    def endless(self, status):
        chunked = [("Transfer-Encoding", "chunked")]
        self.send_until_hung_up(status, chunked, lambda size: b"%x\r\n" % size + b"X" * size + b"\r\n")

    def bomb(self, encoding):
        packer = zlib.compressobj(9, zlib.DEFLATED, 31 if encoding == "gzip" else 15)
        zeros = bytes(1 << 20)
        body = b"".join(packer.compress(zeros) for _ in range(200)) + packer.flush()
        self.answer(200, body, [("Content-Type", "text/calendar"), ("Content-Encoding", encoding)])

    def slow(self):
        self.send_response(200)
        self.send_header("Content-Length", "100000")
        self.end_headers()
        try:
            for _ in range(100000):
                self.wfile.write(b"X")
                self.wfile.flush()
                time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True
        print(f"GET {self.path} 200", flush=True)

    def do_GET(self):
        moved = self.path.startswith("/moved/")
        name = os.path.basename(self.path.split("?")[0])
        path = os.path.join(FOLDER, name)
        mode_path = os.path.splitext(path)[0] + ".mode"
        mode = open(mode_path).read().strip() if os.path.exists(mode_path) and not moved else ""
        if mode == "500":
            return self.answer(500, b"broken")
        if mode == "loop":
            return self.answer(302, headers=[("Location", self.path)])
        if mode == "moved":
            return self.answer(301, headers=[("Location", "/moved/" + name)])
        if mode == "html":
            return self.answer(200, b"<html><body>Not a calendar</body></html>", [("Content-Type", "text/html")])
        if mode in ("endless", "endless-500"):
            return self.endless(200 if mode == "endless" else 500)
        if mode == "huge-404":
            self.send_until_hung_up(404, [("Content-Length", str(1 << 30))], bytes)
            return
        if mode in ("gzip-bomb", "deflate-bomb"):
            return self.bomb(mode.split("-")[0])
        if mode in ("gzip", "deflate"):
            packer = zlib.compressobj(9, zlib.DEFLATED, 31 if mode == "gzip" else 15)
            body = packer.compress(open(path, "rb").read()) + packer.flush()
            return self.answer(200, body, [("Content-Type", "text/calendar"), ("Content-Encoding", mode)])
        if mode == "headers":
            return self.answer(200, b"", [(f"X-Filler-{i}", "x") for i in range(10000)])
        if mode == "file-redirect":
            return self.answer(302, headers=[("Location", "file:///etc/passwd")])
        if mode == "slow":
            return self.slow()
        if mode == "big":
            size = 100 * 1024 * 1024
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"X" * 65536
            try:
                for _ in range(size // len(chunk)):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            print(f"GET {self.path} 200", flush=True)
            return
        if not os.path.exists(path):
            return self.answer(404)
        body = open(path, "rb").read()
        etag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
        modified = email.utils.formatdate(os.path.getmtime(path), usegmt=True)
        if self.headers.get("If-None-Match") == etag:
            return self.answer(304, headers=[("ETag", etag)])
        self.answer(200, body, [("Content-Type", "text/calendar"), ("ETag", etag), ("Last-Modified", modified)])


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
