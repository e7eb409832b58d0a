#!/usr/bin/env python3
"""The local gateway under hostile clients, on loopback: how long a normal request waits and how
much memory the gateway takes while slow, silent, oversized and deeply nested requests run.

    bench/gateway_probe.py [GATEWAY_PROGRAM] [--loads slow,silent,silent1000,headers,nested,wide,together]

Starts its own gateway on a free port with a database in a temporary folder, runs each load in
turn, and prints for each the time a normal request (ServerStatus getServerStatus, on a fresh
connection) took while the load ran, and the gateway's peak resident memory so far (VmHWM).
Every wait is bounded; a normal request that gets no answer within 10 s is shown as such.
"""

import argparse
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

NORMAL_LIMIT = 10.0
ENVELOPE = json.dumps({
    "version": 3,
    "headers": [],
    "bodies": [{"targetURI": "getServerStatus", "responseURI": "/1", "data": [{"token": None}]}],
}).encode()


def normal_request(port):
    """Seconds until a normal request's answer arrived, or None when none came in time."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=NORMAL_LIMIT) as s:
            s.settimeout(NORMAL_LIMIT)
            s.sendall(b"POST /rest/ServerStatus/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      b"Content-Type: application/json\r\nConnection: close\r\n"
                      b"Content-Length: " + str(len(ENVELOPE)).encode() + b"\r\n\r\n" + ENVELOPE)
            answer = b""
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                answer += chunk
                if time.monotonic() - start > NORMAL_LIMIT:
                    return None
            if not answer.startswith(b"HTTP/1.1 200") or b'"status":"ok"' not in answer:
                return None
    except OSError:
        return None
    return time.monotonic() - start


def shown(seconds):
    return f"no answer within {NORMAL_LIMIT:.0f} s" if seconds is None else f"{seconds * 1000:.0f} ms"


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def open_connections(port, count):
    sockets = []
    for _ in range(count):
        try:
            sockets.append(socket.create_connection(("127.0.0.1", port), timeout=5))
        except OSError:
            break
    return sockets


def close_all(sockets):
    for s in sockets:
        try:
            s.close()
        except OSError:
            pass


def probe_while(port, label, samples=3):
    times = [normal_request(port) for _ in range(samples)]
    worst = None if any(t is None for t in times) else max(times)
    print(f"  {label}: normal request {', '.join(shown(t) for t in times)} (worst {shown(worst)})", flush=True)
    return worst


def load_slow(port, count=300, seconds=8.0):
    """Clients that send a header line every 2 s and never end their head."""
    sockets = open_connections(port, count)
    stop = threading.Event()

    def trickle():
        for s in sockets:
            try:
                s.send(b"GET / HTTP/1.1\r\n")
            except OSError:
                pass
        while not stop.wait(2.0):
            for s in sockets:
                try:
                    s.send(b"X-Slow: 1\r\n")
                except OSError:
                    pass

    thread = threading.Thread(target=trickle, daemon=True)
    thread.start()
    time.sleep(1.0)
    end = time.monotonic() + seconds
    worst = probe_while(port, f"{len(sockets)} slow clients")
    while time.monotonic() < end:
        time.sleep(0.2)
    worst2 = probe_while(port, f"{len(sockets)} slow clients, {seconds:.0f} s on")
    stop.set()
    thread.join()
    close_all(sockets)
    return worst if worst2 is None or (worst is not None and worst > worst2) else worst2


def load_silent(port, count):
    sockets = open_connections(port, count)
    time.sleep(1.0)
    worst = probe_while(port, f"{len(sockets)} silent connections")
    close_all(sockets)
    return worst


def load_headers(port, lines=12000, line_size=8192):
    """One request whose head is 12,000 header lines of 8 KB (96 MB)."""
    result = {}

    def send():
        start = time.monotonic()
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
                s.settimeout(30)
                sent = 0
                try:
                    s.sendall(b"POST /rest/ServerStatus/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                    line = b"X-Pad: " + b"a" * (line_size - 9) + b"\r\n"
                    for _ in range(lines):
                        s.sendall(line)
                        sent += len(line)
                    s.sendall(b"Content-Length: " + str(len(ENVELOPE)).encode() + b"\r\n\r\n" + ENVELOPE)
                except OSError as fault:
                    result["sending"] = f"sending ended after {sent >> 10} KiB ({fault.__class__.__name__})"
                # A gateway that refused the head early may have answered before it closed.
                status = s.recv(64).split(b"\r\n")[0].decode(errors="replace")
                result["status"] = status or "connection closed"
        except OSError as fault:
            result["status"] = f"no answer ({fault.__class__.__name__})"
        result["seconds"] = time.monotonic() - start

    thread = threading.Thread(target=send, daemon=True)
    thread.start()
    worst = probe_while(port, "96 MB of headers being sent")
    thread.join(60)
    print(f"  96 MB head answered: {result.get('status', 'still sending')} after {result.get('seconds', 0):.1f} s"
          + (f"; {result['sending']}" if "sending" in result else ""))
    return worst


def load_nested(port, count=8, size=8 * 1024 * 1024, wide=False):
    """Eight bodies of 8 MB of '[' at once (or, wide, of a list of empty objects)."""
    results = []
    body = (b"[" + b"{}," * ((size - 4) // 3)).ljust(size - 3, b" ") + b"{}]" if wide else b"[" * size

    def send():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=60) as s:
                s.settimeout(60)
                s.sendall(b"POST /rest/ServerStatus/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          b"Content-Type: application/json\r\nContent-Length: " + str(size).encode() + b"\r\n\r\n")
                s.sendall(body)
                results.append(s.recv(64).split(b"\r\n")[0].decode(errors="replace") or "connection closed")
        except OSError as fault:
            results.append(f"connection ended ({fault.__class__.__name__})")

    threads = [threading.Thread(target=send, daemon=True) for _ in range(count)]
    for t in threads:
        t.start()
    kind = "wide" if wide else "nested"
    worst = probe_while(port, f"{count} {kind} bodies of {size >> 20} MB being sent")
    for t in threads:
        t.join(60)
    print(f"  {kind} bodies answered: {sorted(set(results))}")
    return worst


def load_together(port):
    """300 slow clients, a 96 MB head and eight nested 8 MB bodies, all at once."""
    worst = []
    loads = [threading.Thread(target=lambda: worst.append(load_slow(port)), daemon=True),
             threading.Thread(target=lambda: load_headers(port), daemon=True),
             threading.Thread(target=lambda: load_nested(port), daemon=True)]
    for t in loads:
        t.start()
    time.sleep(1.5)
    worst.append(probe_while(port, "all three at once", samples=5))
    for t in loads:
        t.join(90)
    return None if None in worst else max(worst)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("gateway", nargs="?",
                        default=os.path.join(here, "..", "build", "release", "tools", "gateway", "dejiny-gateway"))
    parser.add_argument("--loads", default="slow,silent,silent1000,headers,nested,wide,together")
    args = parser.parse_args()
    if not os.access(args.gateway, os.X_OK):
        sys.exit(f"no gateway program at {args.gateway}")

    with tempfile.TemporaryDirectory(prefix="gateway-probe-") as folder:
        gateway = subprocess.Popen([args.gateway, "--port", "0", "--db", os.path.join(folder, "probe.db")],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            line = gateway.stdout.readline()
            if not line.startswith("listening on 127.0.0.1:"):
                sys.exit(f"the gateway did not start: {line!r}")
            port = int(line.rsplit(":", 1)[1])
            print(f"gateway {args.gateway} on port {port}")
            print(f"  idle: normal request {shown(normal_request(port))}; peak memory {peak_kb(gateway.pid) / 1024:.0f} MB")
            summary = []
            for load in args.loads.split(","):
                if load == "slow":
                    worst = load_slow(port)
                elif load == "silent":
                    worst = load_silent(port, 300)
                elif load == "silent1000":
                    worst = load_silent(port, 1000)
                elif load == "headers":
                    worst = load_headers(port)
                elif load == "nested":
                    worst = load_nested(port)
                elif load == "wide":
                    worst = load_nested(port, wide=True)
                elif load == "together":
                    worst = load_together(port)
                else:
                    sys.exit(f"unknown load {load}")
                # Whatever the load left behind must have cleared for the next.
                time.sleep(1.0)
                peak = peak_kb(gateway.pid) / 1024
                summary.append((load, worst, peak))
                print(f"  after {load}: peak memory {peak:.0f} MB", flush=True)
            print("summary (load: worst normal request, gateway peak memory so far):")
            for load, worst, peak in summary:
                print(f"  {load}: {shown(worst)}, {peak:.0f} MB")
        finally:
            gateway.send_signal(signal.SIGTERM)
            try:
                gateway.wait(30)
            except subprocess.TimeoutExpired:
                print("the gateway did not stop within 30 s of SIGTERM; killed")
                gateway.kill()
                gateway.wait()


if __name__ == "__main__":
    main()
