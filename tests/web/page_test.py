#!/usr/bin/env python3
"""page_test.py - the web page in headless Chromium, served from 127.0.0.1.

Checks, in one visit and one reload:
  - the title screen appears, its colours near the desktop program's title
    (a headless run of build/zozdashmite with the same data tree);
  - a key starts a game: the play field appears;
  - a game quit from the pause menu and named is saved, and after the
    program has ended and the page reloaded (the "play again" prompt) the
    result is read back from the browser's storage;
  - the page logs no error and throws nothing.

Chromium is driven over its DevTools protocol on a pipe (no extra
packages). Usage: page_test.py PAGE_DIR NATIVE_PROGRAM DATA_DIR
Exit status 0 on success; any failure names what was missing.
"""
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
    "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--window-size=1000,800", "--remote-debugging-pipe",
]


class Failure(Exception):
    pass


# --- PNG (8-bit RGB/RGBA, not interlaced: what Chromium and the program write)

def decode_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure("unexpected PNG format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def colour_grid(png, columns=8, lines=6):
    """Mean RGB of each cell of a columns x lines grid."""
    width, height, channels, rows = decode_png(png)
    grid = []
    for gy in range(lines):
        for gx in range(columns):
            total, count = [0, 0, 0], 0
            for y in range(gy * height // lines, (gy + 1) * height // lines, 2):
                row = rows[y]
                for x in range(gx * width // columns, (gx + 1) * width // columns, 2):
                    for k in range(3):
                        total[k] += row[x * channels + k]
                    count += 1
            grid.append([t / max(count, 1) for t in total])
    return grid


def grid_distance(a, b):
    return sum(abs(p - q) for cell_a, cell_b in zip(a, b) for p, q in zip(cell_a, cell_b)) / (3 * len(a))


# --- the desktop program's reference pictures

def native_references(program, data_dir, work):
    root = os.path.join(work, "native")
    shutil.copytree(os.path.join(data_dir, "Files"), os.path.join(root, "Files"))
    for name in ("Setup.ini", "Debug.txt", os.path.join("240", "scores.dat")):
        path = os.path.join(root, "Files", name)
        if os.path.exists(path):
            os.remove(path)
    script = os.path.join(work, "native.txt")
    with open(script, "w") as f:
        f.write(f"t5800 shot {work}/title.png\n"
                "t6000 tap Z\n"
                f"t9000 shot {work}/game.png\n"
                "t9500 close\nt10500 tap Space\n")
    result = subprocess.run([program, "--headless", "--root", root, "--script", script,
                             "--max-ms", "60000"], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise Failure(f"native reference run failed ({result.returncode}): {result.stderr}")
    return {name: colour_grid(open(f"{work}/{name}.png", "rb").read()) for name in ("title", "game")}


# --- serving and driving Chromium

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, profile):
        # Chromium reads commands from its fd 3 and answers on fd 4. The
        # pipe ends are moved above the low numbers first, so bash's
        # redirections cannot overwrite one with the other.
        import fcntl
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        read_end = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
        write_end = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
        for fd in (to_browser_r, from_browser_w):
            os.close(fd)

        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise Failure("no chromium on PATH")
        self.log = open(os.path.join(profile + "-stderr.txt"), "wb")
        self.process = subprocess.Popen(
            ["bash", "-c", f'exec "$0" "$@" 3<&{read_end} 4>&{write_end} '
                         f'{read_end}<&- {write_end}>&-',
             chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "about:blank"],
            pass_fds=(read_end, write_end),
            stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(read_end)
        os.close(write_end)
        self.next_id, self.buffer, self.events = 0, b"", []
        self.session = None

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.time() > deadline:
                raise Failure("Chromium did not answer")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise Failure("Chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def attach(self):
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Runtime", "Log", "Page"):
            self.send(f"{domain}.enable")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression,
                                                "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure(f"page script failed: {expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout):
        deadline, problem = time.time() + timeout, ""
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except Failure as failure:  # e.g. the page is being replaced
                problem = f" (last: {failure})"
            time.sleep(0.25)
        raise Failure(f"timed out waiting for {what}{problem}")

    def key(self, code, key, vk, hold=0.12):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {
                "type": kind, "code": code, "key": key,
                "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
                **({"text": key} if kind == "keyDown" and len(key) == 1 else {})})
            time.sleep(hold)

    def type_text(self, text):
        for c in text:
            self.key(f"Key{c.upper()}", c, ord(c.upper()))

    def canvas_grid(self):
        box = self.evaluate("(function(){const r=Module.canvas.getBoundingClientRect();"
                            "return [r.left,r.top,r.width,r.height];})()")
        shot = self.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}})
        import base64
        return colour_grid(base64.b64decode(shot["data"]))

    def errors(self):
        found = []
        for event in self.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                found.append(json.dumps(params.get("exceptionDetails", {}))[:400])
            elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
                found.append(" ".join(str(a.get("value", a.get("description")))
                                      for a in params.get("args", [])))
            elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
                found.append(params["entry"].get("text", ""))
        return found


def wait_for_picture(browser, references, name, timeout):
    """Until the canvas looks more like reference `name` than any other."""
    deadline, last = time.time() + timeout, None
    while time.time() < deadline:
        grid = browser.canvas_grid()
        distances = {n: grid_distance(grid, g) for n, g in references.items()}
        last = distances
        if min(distances, key=distances.get) == name and distances[name] < 30:
            return distances
        time.sleep(0.5)
    raise Failure(f"the {name} screen did not appear (colour distances {last})")


def main():
    page_dir, program, data_dir = sys.argv[1:4]
    if not os.path.exists(os.path.join(page_dir, "index.html")):
        raise Failure(f"no web build in {page_dir}: run ./zoz.sh web")
    work = tempfile.mkdtemp(prefix="zoz_web_test_")
    server = browser = None
    try:
        references = native_references(program, data_dir, work)
        handler = functools.partial(QuietHandler, directory=page_dir)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html?autostart"

        browser = Browser(os.path.join(work, "profile"))
        browser.attach()
        browser.send("Page.navigate", {"url": url})
        browser.wait_for("typeof Module !== 'undefined' && !!Module.calledRun",
                         "the program to start", 120)
        found = wait_for_picture(browser, references, "title", 180)
        print(f"title screen: colour distance {found}")
        time.sleep(1)

        browser.key("KeyZ", "z", 90)
        found = wait_for_picture(browser, references, "game", 60)
        print(f"play field: colour distance {found}")

        # Pause, Quit, add "Ann" to the offered name, record it.
        browser.key("Escape", "Escape", 27)
        time.sleep(0.5)
        browser.key("ArrowUp", "ArrowUp", 38)
        time.sleep(0.3)
        browser.key("Space", " ", 32)
        time.sleep(2.5)
        browser.type_text("Ann")
        time.sleep(0.3)
        browser.key("Enter", "Enter", 13)
        browser.wait_for("(Module.zozSaves || 0) >= 1 && !Module.zozSyncing",
                         "the result to reach the browser's storage", 30)
        time.sleep(2)
        # Leave from the title screen; the thank-you screen ends on a key.
        browser.key("Escape", "Escape", 27)
        time.sleep(1.5)
        browser.key("Space", " ", 32)
        browser.wait_for("document.getElementById('cover-text').textContent"
                         ".includes('play again') && !document.getElementById('cover').hidden",
                         "the play-again prompt", 30)

        browser.key("Space", " ", 32)  # play again: the page reloads
        browser.wait_for("typeof Module !== 'undefined' && !!Module.calledRun && "
                         "!document.getElementById('cover-text').textContent.includes('again')",
                         "the reloaded program to start", 120)
        wait_for_picture(browser, references, "title", 180)
        saved = browser.evaluate("new TextDecoder().decode(FS.readFile('/Files/240/scores.dat'))")
        if "PlayerAnn" not in saved:
            raise Failure(f"the result is gone after the reload: {saved!r}")
        print("after the reload: " + saved.splitlines()[0])

        errors = browser.errors()
        if errors:
            raise Failure("the page logged errors:\n  " + "\n  ".join(errors))
        print("web page test passed")
        return 0
    except Failure:
        # ZOZ_WEB_TEST_SHOTS=DIR keeps a picture of the page as it failed.
        keep = os.environ.get("ZOZ_WEB_TEST_SHOTS")
        if browser and keep:
            import base64
            os.makedirs(keep, exist_ok=True)
            shot = browser.send("Page.captureScreenshot", {"format": "png"})
            with open(os.path.join(keep, "failed.png"), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
        raise
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"web page test FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
