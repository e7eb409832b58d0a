#!/usr/bin/env python3
"""How much a password guesser gets out of the local gateway.

    bench/login_probe.py GATEWAY_PROGRAM [--seconds S] [--samples N]

Starts the gateway (best a Release build) on a free loopback port with a fresh database and
prints: the median time of a login with a wrong password for a user that exists and for a name
that does not (the back-off turned off, so that both are checked every time); then, with the
back-off as it ships, how many wrong passwords per second the gateway really checks when one
guesser hammers one name, and when it tries a new name each time from one address. A held-back
login is answered like a wrong password; the gateway's log tells the two apart.
"""

import argparse
import http.client
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

UUID = "5c0ffee0-1234-4abc-8def-0123456789ab"
USER = "probe"
PASSWORD = "správné-heslo-1"


def envelope(target, data):
    return json.dumps({"version": 3, "headers": [],
                       "bodies": [{"targetURI": target, "responseURI": "/1", "data": [data]}]})


class Gateway:
    def __init__(self, program, db, log, extra):
        self.log = log
        self.process = subprocess.Popen([program, "--port", "0", "--db", db] + extra,
                                        stdout=subprocess.PIPE, stderr=open(log, "w"), text=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on 127.0.0.1:"):
            raise SystemExit("the gateway did not start: " + line)
        self.connection = http.client.HTTPConnection("127.0.0.1", int(line.rsplit(":", 1)[1]))
        self.token = self.call("Token", "createToken", {"appUuid": UUID})["flashvars"]["token"]

    def call(self, service, target, data):
        self.connection.request("POST", f"/rest/{service}/amfJson", envelope(target, data),
                                {"Content-Type": "application/json"})
        return json.loads(self.connection.getresponse().read())["bodies"][0]["data"][0]

    def login(self, name, password):
        start = time.perf_counter()
        self.call("Token", "login", {"token": self.token, "login": name, "password": password, "loginOnWeb": True})
        return time.perf_counter() - start

    def checked(self):
        with open(self.log) as log:
            lines = [l for l in log if "Token login -> 200 fail" in l]
        return sum(1 for l in lines if "held back" not in l), len(lines)

    def stop(self):
        self.connection.close()
        self.process.terminate()
        self.process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--samples", type=int, default=21)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "g.db")
        subprocess.run([args.program, "seed", "--db", db, "--user", USER, "--password", PASSWORD, "--uuid", UUID],
                       check=True, stdout=subprocess.DEVNULL)

        usage = subprocess.run([args.program, "--help"], capture_output=True, text=True).stdout
        # A gateway from before the back-off has no such option and checks every login anyway.
        off = ["--login-backoff-ms", "0"] if "--login-backoff-ms" in usage else []
        gateway = Gateway(args.program, db, os.path.join(folder, "timing.log"), off)
        known, unknown = [], []
        for i in range(args.samples):
            known.append(gateway.login(USER, f"wrong-{i}"))
            unknown.append(gateway.login(f"nobody-{i}", f"wrong-{i}"))
        gateway.stop()
        print(f"wrong password, existing user: median {statistics.median(known) * 1000:.2f} ms")
        print(f"wrong password, unknown name:  median {statistics.median(unknown) * 1000:.2f} ms")

        for label, name in (("one name", lambda i: USER), ("a new name each time", lambda i: f"user-{i}")):
            log = os.path.join(folder, "guess.log")
            gateway = Gateway(args.program, db, log, [])
            end = time.monotonic() + args.seconds
            i = 0
            while time.monotonic() < end:
                gateway.login(name(i), f"guess-{i}")
                i += 1
            gateway.stop()
            checked, answered = gateway.checked()
            print(f"{label}: {answered} guesses answered in {args.seconds:.0f} s, {checked} checked "
                  f"({checked / args.seconds:.2f} checked per second)")


if __name__ == "__main__":
    sys.exit(main())
