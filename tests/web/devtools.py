"""Headless Chromium driven through the DevTools protocol, for the browser
version's tests: a page served from a folder on 127.0.0.1, keys and touches
sent as a player's, the page's own canvas read back pixel for pixel, and
every console message and page error kept.

Runs with Debian's python3 and python3-websocket."""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

# The keys the game knows, as the browser reports them: (key, code, keyCode).
KEYS = {
    "RIGHT": ("ArrowRight", "ArrowRight", 39),
    "UP": ("ArrowUp", "ArrowUp", 38),
    "LEFT": ("ArrowLeft", "ArrowLeft", 37),
    "DOWN": ("ArrowDown", "ArrowDown", 40),
    "LCTRL": ("Control", "ControlLeft", 17),
    "SPACE": (" ", "Space", 32),
    "LSHIFT": ("Shift", "ShiftLeft", 16),
    "LALT": ("Alt", "AltLeft", 18),
    "ESCAPE": ("Escape", "Escape", 27),
    "RETURN": ("Enter", "Enter", 13),
    "BACKSPACE": ("Backspace", "Backspace", 8),
    "TAB": ("Tab", "Tab", 9),
    "F11": ("F11", "F11", 122),
    "RCTRL": ("Control", "ControlRight", 17),
}


def find_chromium():
    """Chromium from the CHROMIUM setting, else the first one on PATH."""
    for candidate in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if candidate and shutil.which(candidate):
            return shutil.which(candidate)
    raise RuntimeError("no Chromium found: install it or set CHROMIUM")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Server:
    """The folder served on 127.0.0.1 from a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with a new empty profile."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="dockvolt-chromium-")
        self.port = free_port()
        flags = [
            "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--autoplay-policy=no-user-gesture-required", "--mute-audio",
            "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=%d" % self.port,
            "--user-data-dir=" + self.profile, "--window-size=1024,900",
        ]
        # Chromium will not start as root without it; it turns off its sandbox.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([find_chromium()] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.endpoint = "http://127.0.0.1:%d" % self.port
        deadline = time.time() + 30
        while True:
            try:
                urllib.request.urlopen(self.endpoint + "/json/version", timeout=1).read()
                break
            except OSError:
                if time.time() > deadline or self.process.poll() is not None:
                    self.close()
                    raise RuntimeError("Chromium did not open its DevTools port")
                time.sleep(0.1)

    def page(self):
        targets = json.loads(urllib.request.urlopen(self.endpoint + "/json/list", timeout=5).read())
        socket_url = next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")
        return Page(socket_url)

    def processes(self):
        """The process ids of Chromium and every process it started."""
        found = [self.process.pid]
        for pid in found:
            try:
                with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
                    found.extend(int(child) for child in children.read().split())
            except OSError:
                pass
        return found

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class PageError(AssertionError):
    pass


class Page:
    """One tab: commands, answers, and the console as it comes."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []  # (level, text)
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Log.enable")

    def send(self, method, **params):
        self.next_id += 1
        asked = self.next_id
        self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == asked:
                if "error" in message:
                    raise PageError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append(("exception", details.get("exception", {}).get("description", details["text"])))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            self.console.append((entry["level"], entry["text"]))

    def pump(self, seconds):
        """Lets the page run, taking in what it reports meanwhile."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.socket.settimeout(max(0.01, deadline - time.time()))
            try:
                self.note(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.socket.settimeout(60)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise PageError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            self.pump(0.05)
        raise PageError("timed out after %d s waiting for %s" % (timeout, what or expression))

    def open(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=True)

    def key(self, name, down):
        key, code, key_code = KEYS[name] if name in KEYS else (name, "Key" + name.upper(), ord(name.upper()))
        event = {"type": "keyDown" if down else "keyUp", "key": key, "code": code,
                 "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if down and len(key) == 1:
            event["text"] = key
        if code.endswith("Left") and code != "ArrowLeft":
            event["location"] = 1
        if code.endswith("Right") and code != "ArrowRight":
            event["location"] = 2
        self.send("Input.dispatchKeyEvent", **event)

    def touch(self, kind, x, y):
        """kind: touchStart, touchMove or touchEnd, at page pixels."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def mouse(self, kind, x, y):
        """kind: mouseMoved, mousePressed or mouseReleased, at page pixels."""
        extra = {"button": "left", "clickCount": 1} if kind != "mouseMoved" else {}
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def canvas_pixels(self):
        """The game's 320 x 240 picture as RGBA bytes, straight from its canvas."""
        encoded = self.evaluate(
            "(() => { const c = Module.canvas; const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            " let s = ''; for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            " return btoa(s); })()")
        return base64.b64decode(encoded)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def errors(self):
        return [(level, text) for level, text in self.console if level in ("error", "exception", "assert")]

    def close(self):
        self.socket.close()
