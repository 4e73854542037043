#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small HTTP server on 127.0.0.1 for the network-stream tests.

    stream_server.py PORT_FILE MODE [FILE] [--rate BYTES_PER_S] [--no-ranges]
                     [--lifetime SECONDS] [--port PORT]

It binds an ephemeral port (or --port), writes the port to PORT_FILE once it
listens, and serves every request the way MODE says:

  file        FILE, throttled to --rate bytes a second when given, with byte
              ranges unless --no-ranges
  hang        accepts the connection and never answers
  status:N    answers with HTTP status N and a short body
  badlength   a Content-Length far beyond the body, then closes
  chunked     an endless chunked response of junk
  redirect    a 302 to itself, forever
  bigheader   a 10 MB header line
  hls         a playlist naming segments that do not exist
  page        an HTML page, as a video site's page address gives

It ends by itself after --lifetime seconds (default 180) and when the process
that started it is gone, so a failed test never leaves it behind.
"""
import os
import re
import socket
import sys
import threading
import time


def parse(argv):
    args = {"rate": 0, "ranges": True, "lifetime": 180.0, "port": 0, "file": None}
    rest = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--rate":
            args["rate"] = int(argv[i + 1]); i += 2; continue
        if a == "--no-ranges":
            args["ranges"] = False; i += 1; continue
        if a == "--lifetime":
            args["lifetime"] = float(argv[i + 1]); i += 2; continue
        if a == "--port":
            args["port"] = int(argv[i + 1]); i += 2; continue
        rest.append(a); i += 1
    args["port_file"], args["mode"] = rest[0], rest[1]
    if len(rest) > 2:
        args["file"] = rest[2]
    return args


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
        if len(data) > 1 << 20:
            break
    head = data.split(b"\r\n\r\n", 1)[0].decode("latin-1")
    lines = head.split("\r\n")
    headers = {}
    for line in lines[1:]:
        if ":" in line:
            k, v = line.split(":", 1)
            headers[k.strip().lower()] = v.strip()
    parts = lines[0].split(" ")
    return {"method": parts[0], "path": parts[1] if len(parts) > 1 else "/", "headers": headers}


def send_throttled(conn, data, rate):
    if rate <= 0:
        conn.sendall(data)
        return
    step = max(1, rate // 20)
    for at in range(0, len(data), step):
        conn.sendall(data[at:at + step])
        time.sleep(0.05)


def serve_file(conn, req, args):
    with open(args["file"], "rb") as f:
        body = f.read()
    size = len(body)
    start, end = 0, size - 1
    status = "200 OK"
    rng = req["headers"].get("range")
    m = re.match(r"bytes=(\d*)-(\d*)", rng or "")
    if args["ranges"] and m and m.group(1):
        start = int(m.group(1))
        if m.group(2):
            end = min(int(m.group(2)), size - 1)
        if start >= size:
            conn.sendall(b"HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\n\r\n")
            return
        status = "206 Partial Content"
    head = "HTTP/1.1 %s\r\nContent-Type: video/mp4\r\nContent-Length: %d\r\n" % (status, end - start + 1)
    if args["ranges"]:
        head += "Accept-Ranges: bytes\r\n"
        if status.startswith("206"):
            head += "Content-Range: bytes %d-%d/%d\r\n" % (start, end, size)
    head += "Connection: close\r\n\r\n"
    conn.sendall(head.encode())
    if req["method"] != "HEAD":
        send_throttled(conn, body[start:end + 1], args["rate"])


def handle(conn, args):
    try:
        req = read_request(conn)
        if req is None:
            return
        mode = args["mode"]
        if mode == "hang":
            time.sleep(args["lifetime"])
        elif mode.startswith("status:"):
            code = int(mode.split(":", 1)[1])
            reasons = {403: "Forbidden", 404: "Not Found", 500: "Internal Server Error", 503: "Service Unavailable"}
            body = b"no\n"
            conn.sendall(("HTTP/1.1 %d %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n"
                          % (code, reasons.get(code, "Error"), len(body))).encode() + body)
        elif mode == "file":
            serve_file(conn, req, args)
        elif mode == "badlength":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: 100000000\r\n"
                         b"Connection: close\r\n\r\n" + b"\0" * 4096)
        elif mode == "chunked":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nTransfer-Encoding: chunked\r\n\r\n")
            junk = os.urandom(4096)
            while True:
                conn.sendall(b"1000\r\n" + junk + b"\r\n")
        elif mode == "redirect":
            conn.sendall(("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\n\r\n" % req["path"]).encode())
        elif mode == "bigheader":
            conn.sendall(b"HTTP/1.1 200 OK\r\nX-Big: " + b"a" * (10 << 20) + b"\r\nContent-Length: 0\r\n\r\n")
        elif mode == "page":
            body = b"<!doctype html><html><head><title>A page</title></head><body>A video page</body></html>\n"
            conn.sendall(("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %d\r\n"
                          "Connection: close\r\n\r\n" % len(body)).encode() + body)
        elif mode == "hls":
            if req["path"].split("?")[0].endswith(".m3u8"):
                body = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n"
                for n in range(3):
                    body += "#EXTINF:4.0,\nmissing%d.ts\n" % n
                body += "#EXT-X-ENDLIST\n"
                data = body.encode()
                conn.sendall(("HTTP/1.1 200 OK\r\nContent-Type: application/vnd.apple.mpegurl\r\n"
                              "Content-Length: %d\r\n\r\n" % len(data)).encode() + data)
            else:
                conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
    except OSError:
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def main():
    args = parse(sys.argv[1:])
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args["port"]))
    server.listen(64)
    server.settimeout(0.5)
    tmp = args["port_file"] + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(tmp, args["port_file"])
    parent = os.getppid()
    deadline = time.monotonic() + args["lifetime"]
    while time.monotonic() < deadline and os.getppid() == parent:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            continue
        threading.Thread(target=handle, args=(conn, args), daemon=True).start()
    os._exit(0)


if __name__ == "__main__":
    main()
